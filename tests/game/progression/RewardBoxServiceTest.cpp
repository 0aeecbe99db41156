/*
 * Checks the timed reward box from offer to cancel or claim, with a fake server clock that the
 * tests move by hand. Creating an offer makes it the pending one and already pushes the next box's
 * time into the save; a granted claim pays stars or yellow cores and sets that time anew. Refused
 * claims must pay nothing and leave both the pending offer and the stored time alone. Saves and
 * earnings are logged so that their order and content can be compared.
 */
#include "progression/RewardBoxService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/currency/CurrencyManager.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/Log.h"
#include "framework/save/Save.h"
#include "store/StoreEntitlements.h"
#include "support/CurrencyEarnings.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

constexpr std::int64_t Start = 1'800'000'000;

// Holds the clock, the earnings log and the currency manager that the process-wide services are
// pointed at. StartProcess is apart from SetUp so that a test can connect them again after a
// simulated restart.
class RewardBoxServiceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartProcess();
    }
    // The service root's currency manager pays the boxes; its earnings and the cores' own are logged.
    void StartProcess() {
        // A simulated restart also sets the clock back to Start, however far the test had moved
        // it.
        clock_->now = Start;
        ServerTime::SetSource(clock_);
        wallets_ = std::make_unique<CurrencyManager>(earnings_);
        // Handed over as a plain pointer, so wallets_ has to keep the manager alive while it is
        // installed.
        ServiceRootCurrency::Set(wallets_.get());
        LaboratoryCurrencies::SetAnalytics(earnings_);
        halvicorn::Save::OnBeforeSave().Add([this] { journal_.push_back("save"); });
        PlayerSaveDirtySignal::Requested().Add([this] { journal_.push_back("save requested"); });
    }

    // Reports one product as owned. Nothing here undoes it, so cases that still show adverts have
    // to run earlier.
    static void RemoveRewardedAds() {
        StoreEntitlements::Install(
            {.isOwned = [](std::string_view product) { return product == StoreEntitlements::AdRemovePlusProductId; }});
    }
    static std::int64_t NextAvailable() { return ProcessPlayerData().RewardBoxNextAvailableUnix.Value(); }
    // Any currency other than Star reads the yellow cores, which suits the two rewards a box can
    // hold.
    static std::int32_t Balance(CurrencyType currency) {
        return currency == CurrencyType::Star ? Stars::Amount()
                                              : LaboratoryCurrencies::Amount(LaboratoryCurrencyType::YellowCore);
    }
    // Needs no pending offer and a cooldown that has run out. When no offer comes, the test is
    // marked failed and goes on with an empty one instead of reading a missing value.
    RewardBoxOffer Offer() {
        const std::optional<RewardBoxOffer> offer = RewardBoxService::TryCreateOffer();
        EXPECT_TRUE(offer);
        return offer.value_or(RewardBoxOffer{});
    }
    // For claims that must finish without a frame passing. A task still waiting fails the
    // expectation and counts as not granted, and its result is not read.
    static bool ClaimAtOnce(const RewardBoxOffer& offer) {
        auto task = RewardBoxService::TryClaimAsync(offer);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.Result();
    }

    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    std::shared_ptr<testing_support::CurrencyEarnings> earnings_ =
        std::make_shared<testing_support::CurrencyEarnings>();
    std::unique_ptr<CurrencyManager> wallets_;
    std::vector<std::string> journal_;
};

TEST_F(RewardBoxServiceTest, AFreshSaveOffersAtOnceAndEveryOfferDelaysTheNextEvenWhenMissed) {
    const RewardBoxOffer first = Offer();
    EXPECT_EQ(first.Id, 1);
    EXPECT_TRUE(first.IsValid());
    // The wait starts when the box is offered, not when it is taken, so a missed box costs the
    // same wait.
    EXPECT_EQ(NextAvailable(), Start + RewardBoxService::OfferCooldownSeconds);
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "save requested"}));
    EXPECT_FALSE(RewardBoxService::TryCreateOffer());  // one offer at a time

    // Frees the pending place but does not shorten the wait: one second before the cooldown ends
    // there is still no offer, and at the exact second there is.
    RewardBoxService::Cancel(first);
    clock_->now = Start + RewardBoxService::OfferCooldownSeconds - 1;
    EXPECT_FALSE(RewardBoxService::TryCreateOffer());
    clock_->now = Start + RewardBoxService::OfferCooldownSeconds;
    EXPECT_EQ(Offer().Id, 2);
}

TEST_F(RewardBoxServiceTest, TheRewardIsStarsOrYellowCoresAndSmallerWithoutRewardedAds) {
    using Reward = std::pair<CurrencyType, std::int32_t>;
    struct Case {
        const char* name;
        bool rewardedAdsRemoved;
        std::set<Reward> rewards;
    };
    // The order of the rows matters, because the removal installed for the second row stays in
    // force.
    for (const Case& c :
         {Case{"adverts shown", false, {{CurrencyType::Star, 100}, {CurrencyType::YellowCore, 30}}},
          Case{"rewarded adverts removed", true, {{CurrencyType::Star, 50}, {CurrencyType::YellowCore, 20}}}}) {
        SCOPED_TRACE(c.name);
        if (c.rewardedAdsRemoved) RemoveRewardedAds();
        std::set<Reward> rolled;
        // The reward is rolled, so enough boxes are drawn to see both. Were the two equally
        // likely, 40 boxes would all match about once in 5.5e11 runs.
        for (int box = 0; box < 40; ++box) {
            const RewardBoxOffer offer = Offer();
            rolled.insert({offer.Currency, offer.Amount});
            // Both steps are needed before the next roll: a pending offer blocks a new one, and so
            // does the cooldown.
            RewardBoxService::Cancel(offer);
            clock_->now = *clock_->now + RewardBoxService::OfferCooldownSeconds;
        }
        EXPECT_EQ(rolled, c.rewards);
    }
}

TEST_F(RewardBoxServiceTest, AClaimGrantsTheOfferOnceAndTheNextBoxWaitsSixHours) {
    const RewardBoxOffer offer = Offer();
    // Claiming a minute after the offer shows that the new wait counts from the claim: Start + 60
    // plus the claim cooldown.
    clock_->now = Start + 60;
    // Drops the entries that creating the offer wrote, leaving those of the claim.
    journal_.clear();
    ASSERT_TRUE(ClaimAtOnce(offer));
    EXPECT_EQ(Balance(offer.Currency), offer.Amount);
    EXPECT_EQ(NextAvailable(), Start + 60 + RewardBoxService::ClaimCooldownSeconds);
    // Saved at once, and a deferred save asked for (cores ask for one of their own too).
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "save"), 1);
    EXPECT_EQ(journal_.back(), "save requested");

    // The claim used the offer up, so the same offer pays nothing a second time.
    EXPECT_FALSE(ClaimAtOnce(offer));
    EXPECT_EQ(Balance(offer.Currency), offer.Amount);
    clock_->now = Start + 60 + RewardBoxService::ClaimCooldownSeconds - 1;
    EXPECT_FALSE(RewardBoxService::TryCreateOffer());
    clock_->now = Start + 60 + RewardBoxService::ClaimCooldownSeconds;
    EXPECT_TRUE(RewardBoxService::TryCreateOffer());
}

TEST_F(RewardBoxServiceTest, AClaimIsReportedAsTheRewardBoxsEarningThroughTheCurrencyManager) {
    const struct {
        CurrencyType currency;
        std::vector<std::string> earned;
    } cases[] = {
        {CurrencyType::Star, {"star flying_reward_box 100 100"}},
        // The cores report their own earning, as every core the currency manager pays.
        {CurrencyType::YellowCore, {"yellow_core laboratory 30 30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        RewardBoxOffer offer = Offer();
        // The currency cannot be asked for, so boxes are passed over until the wanted one is
        // rolled.
        while (offer.Currency != c.currency) {
            RewardBoxService::Cancel(offer);
            clock_->now = *clock_->now + RewardBoxService::OfferCooldownSeconds;
            offer = Offer();
        }
        // The log is shared by both cases, so earlier earnings are dropped before the claim.
        earnings_->earned.clear();
        ASSERT_TRUE(ClaimAtOnce(offer));
        EXPECT_EQ(earnings_->earned, c.earned);
        // Without this the next case would still be inside the claim's cooldown and get no offer.
        clock_->now = *clock_->now + RewardBoxService::ClaimCooldownSeconds;
    }
}

TEST_F(RewardBoxServiceTest, WithoutACurrencyManagerAClaimIsRefusedWithAnErrorAndTheOfferStays) {
    const RewardBoxOffer offer = Offer();
    engine::LogCapture log;
    ServiceRootCurrency::Set(nullptr);
    EXPECT_FALSE(ClaimAtOnce(offer));
    EXPECT_EQ(Balance(offer.Currency), 0);
    // Still the time set by the offer: a refused claim must not start the claim cooldown.
    EXPECT_EQ(NextAvailable(), Start + RewardBoxService::OfferCooldownSeconds);
    EXPECT_EQ(log.Count("[RewardBoxService] No currency manager to pay the reward box; the offer stays pending."), 1);

    // With a manager back in place the very same offer can be claimed.
    ServiceRootCurrency::Set(wallets_.get());
    EXPECT_TRUE(ClaimAtOnce(offer));
    EXPECT_EQ(Balance(offer.Currency), offer.Amount);
}

TEST_F(RewardBoxServiceTest, OnlyThePendingOfferCanBeCancelledOrClaimed) {
    const RewardBoxOffer old = Offer();
    RewardBoxService::Cancel(old);
    clock_->now = Start + RewardBoxService::OfferCooldownSeconds;
    const RewardBoxOffer current = Offer();

    // Cancelling a stale offer must leave the current one pending, which the claim of current
    // below confirms.
    RewardBoxService::Cancel(old);
    EXPECT_FALSE(ClaimAtOnce(old));
    // A matching id is not enough: the same offer with its amount changed to 0 is refused.
    EXPECT_FALSE(ClaimAtOnce({current.Id, current.Currency, 0}));
    ASSERT_TRUE(ClaimAtOnce(current));
    EXPECT_EQ(Balance(current.Currency), current.Amount);

    // After a restart no offer is pending, whatever the popup still shows.
    clock_->now = Start + RewardBoxService::ClaimCooldownSeconds * 2;
    const RewardBoxOffer shown = Offer();
    engine::Engine::ResetStatics();
    StartProcess();
    // Read after the restart, so that the comparison covers the refused claim alone.
    const std::int32_t before = Balance(shown.Currency);
    EXPECT_FALSE(ClaimAtOnce(shown));
    EXPECT_EQ(Balance(shown.Currency), before);
}

TEST_F(RewardBoxServiceTest, AClosedAccountGateRefusesOffersAndClaimsAndKeepsTheOfferPending) {
    const RewardBoxOffer offer = Offer();
    {
        // The gate opens again at the end of this block, and the claim after it succeeds with the
        // same offer.
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
        EXPECT_FALSE(ClaimAtOnce(offer));
    }
    EXPECT_EQ(Balance(offer.Currency), 0);
    EXPECT_EQ(NextAvailable(), Start + RewardBoxService::OfferCooldownSeconds);
    ASSERT_TRUE(ClaimAtOnce(offer));

    // The claim was made at Start, so the next box is due at exactly this second and the closed
    // gate is the one thing refusing it.
    clock_->now = Start + RewardBoxService::ClaimCooldownSeconds;
    {
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
        EXPECT_FALSE(RewardBoxService::TryCreateOffer());
    }
    EXPECT_TRUE(RewardBoxService::TryCreateOffer());
}

TEST_F(RewardBoxServiceTest, WithoutServerTimeNoBoxIsOfferedAndAClaimWaitsForTheClock) {
    clock_->now.reset();
    EXPECT_FALSE(RewardBoxService::TryCreateOffer());
    // The refused offer also asks for the time once, so that a later try can succeed.
    EXPECT_EQ(clock_->synchronizeRequests, 1);

    clock_->now = Start;
    const RewardBoxOffer offer = Offer();
    clock_->now.reset();
    // With the time unknown the claim stays open, waiting for the synchronization, so the task is
    // kept and checked some frames later.
    auto refused = RewardBoxService::TryClaimAsync(offer);
    // While the claim waits, the offer stays: no cancel, no second claim.
    RewardBoxService::Cancel(offer);
    EXPECT_FALSE(ClaimAtOnce(offer));
    // The synchronization ends without a time, so the claim is refused instead of being paid with
    // an unknown cooldown.
    clock_->FinishSynchronizations(std::nullopt);
    Frames(2);  // the guard resumes in the first, the claim waiting on it in the next
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(Balance(offer.Currency), 0);

    // The refusal left the offer pending, so it can be claimed again, this time with a
    // synchronization that brings Start + 30.
    auto granted = RewardBoxService::TryClaimAsync(offer);
    clock_->FinishSynchronizations(Start + 30);
    Frames(2);
    ASSERT_TRUE(granted.IsCompleted());
    EXPECT_TRUE(granted.Result());
    EXPECT_EQ(Balance(offer.Currency), offer.Amount);
    // The wait counts from the time the synchronization brought, not from the moment of the offer.
    EXPECT_EQ(NextAvailable(), Start + 30 + RewardBoxService::ClaimCooldownSeconds);
}

}  // namespace
}  // namespace quorbit
