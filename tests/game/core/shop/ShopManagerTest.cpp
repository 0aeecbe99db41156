/*
 * Checks the shop's daily free claims and purchase counts against a clock that the tests set by
 * hand. The fixture installs that clock and a switch for removed ads, then records two shop
 * signals in one list, so a test can compare the order of announcements as well as the counts.
 * Counts live in the shared player data, which a test can also seed from JSON before its first
 * query. The clock has to be set before a claim, because without a time the shop neither counts
 * nor resets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency/CurrencyManager.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ShopManager.h"
#include "core/time/ServerTime.h"
#include "engine/text/Format.h"
#include "framework/save/Save.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"

namespace {

using namespace quorbit;

constexpr std::int64_t ChristmasNoon = 1798200000;        // 2026-12-25 12:00:00 UTC
// These two are one second apart but on different UTC days: 1798243200 is exactly 20813 × 86400,
// so a test crosses the day with the smallest possible step.
constexpr std::int64_t ChristmasLastSecond = 1798243199;  // 2026-12-25 23:59:59 UTC
constexpr std::int64_t BoxingDayMidnight = 1798243200;    // 2026-12-26 00:00:00 UTC

class ShopManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServerTime::SetSource(clock_);
        // The callback reads the field at each call, so a test changes the rule midway just by
        // assigning adsRemoved_.
        ShopManager::SetRewardedAdsRemoved([this] { return adsRemoved_; });
        shop_.Changed().Add([this] { events_.push_back("changed"); });
        // The recorded text holds the count after the increment, as in "incremented
        // medal_free_draw 2".
        ShopManager::FreeCountIncremented().Add([this](const std::string& key, std::int32_t count) {
            events_.push_back(engine::Format("incremented {0} {1}", key, count));
        });
    }

    // One free-star claim as the shop's buttons make it: check, pay, count.
    bool ClaimFreeStars() {
        // Refusing before the payment lets a caller repeat the claim until it returns false
        // without gaining extra stars.
        if (!shop_.HasDailyFreeStarReward()) return false;
        currency_.Add(CurrencyType::Star, ShopManager::DailyFreeStarAmount());
        shop_.IncrementFreeCountToday(ShopManager::DailyFreeStarKey);
        return true;
    }

    static PlayerData& Data() { return ShopManager::Data(); }

    // The fixture keeps its own reference, so a test can take the clock out of ServerTime and put
    // the same one back later.
    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    bool adsRemoved_ = false;
    CurrencyManager currency_;
    ShopManager shop_;
    std::vector<std::string> events_;
};

// Both settings add up to 80 stars a day: 2 × 40 or 1 × 80.
TEST_F(ShopManagerTest, TheFreeStarsAreTwoClaimsOfFortyOrOneOfEightyWithoutRewardedAds) {
    struct Case {
        bool adsRemoved;
        std::int32_t amount;
        std::int32_t claims;
    };
    for (const Case& c : {Case{false, 40, 2}, Case{true, 80, 1}}) {
        SCOPED_TRACE(c.adsRemoved);
        // The cases share one player record. Without clearing, the second would start with two
        // claims counted against a limit of one, and its star total would include the first case's
        // 80.
        Data().ShopFreeCountsDaily.Clear();
        Data().Diamonds.SetValue(0);
        adsRemoved_ = c.adsRemoved;
        clock_->now = ChristmasNoon;

        EXPECT_EQ(ShopManager::DailyFreeStarAmount(), c.amount);
        EXPECT_EQ(ShopManager::DailyFreeStarLimit(), c.claims);
        // The bound of 10 ends the loop even if the shop keeps granting, so a wrong limit fails
        // the comparison instead of hanging the run.
        int claims = 0;
        while (ClaimFreeStars() && claims < 10) ++claims;
        EXPECT_EQ(claims, c.claims);
        EXPECT_EQ(currency_.Amount(CurrencyType::Star), c.amount * c.claims);
        EXPECT_EQ(shop_.GetFreeCountToday(ShopManager::DailyFreeStarKey), c.claims);
    }
}

TEST_F(ShopManagerTest, BuyingTheRemovalAfterOneClaimLeavesNoFreeStarsToday) {
    clock_->now = ChristmasNoon;
    ASSERT_TRUE(ClaimFreeStars());
    // The limit falls from 2 to 1 while the count stays at 1, so the day's allowance is already
    // used up.
    adsRemoved_ = true;
    EXPECT_FALSE(shop_.HasDailyFreeStarReward());
    EXPECT_FALSE(ClaimFreeStars());
}

TEST_F(ShopManagerTest, AClaimIsCountedSavedAndAnnouncedAfterChanged) {
    clock_->now = ChristmasNoon;
    shop_.IncrementFreeCountToday("medal_free_draw");
    // An empty saved date counts as a new day, so the first increment can announce a reset too.
    // Dropping those entries leaves what the second call raised.
    events_.clear();

    shop_.IncrementFreeCountToday("medal_free_draw");
    EXPECT_EQ(shop_.GetFreeCountToday("medal_free_draw"), 2);
    EXPECT_EQ(shop_.GetFreeCountToday("training_ad_triple"), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"changed", "incremented medal_free_draw 2"}));
    // The test never saves, so an unset dirty flag means the increment wrote the data out itself.
    EXPECT_FALSE(Data().IsDirty());
}

TEST_F(ShopManagerTest, TheFirstQueryOfANewServerDayEmptiesTheDailyCountsOnce) {
    clock_->now = ChristmasLastSecond;
    shop_.IncrementFreeCountToday(ShopManager::DailyFreeStarKey);
    shop_.IncrementFreeCountToday("medal_free_draw");
    shop_.IncrementPurchasedCount("vr_starter_pack");
    EXPECT_EQ(Data().ShopFreeDate.Value(), "20261225");
    events_.clear();

    clock_->now = BoxingDayMidnight;
    // Reading a count is enough to trigger the reset. The two calls after it find 20261226 already
    // stored, which is why a single "changed" is expected below.
    EXPECT_EQ(shop_.GetFreeCountToday("medal_free_draw"), 0);
    EXPECT_TRUE(shop_.HasDailyFreeStarReward());
    shop_.RefreshDailyState();

    EXPECT_EQ(events_, (std::vector<std::string>{"changed"}));
    // The entries are removed, not set to zero.
    EXPECT_EQ(Data().ShopFreeCountsDaily.Count(), 0u);
    EXPECT_EQ(Data().ShopFreeDate.Value(), "20261226");
    EXPECT_EQ(shop_.GetPurchasedCount("vr_starter_pack"), 1);
    EXPECT_FALSE(Data().IsDirty());
}

TEST_F(ShopManagerTest, WithoutTrustedTimeNoClaimIsPossibleAndNothingResets) {
    // Two claims is the full limit while ads are not removed, and the saved day is long past, so a
    // reset would be visible at once.
    ProcessPlayerData().ApplyJson(R"({"ShopFreeDate":"20201231","ShopFreeCountsDaily":{"shop_star_free_daily":2}})");
    const std::string before = ProcessPlayerData().SerializeDocument(false);

    // Time can be missing in two ways: a source that has no time yet, and no source at all.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        if (!installed) ServerTime::SetSource(nullptr);
        EXPECT_FALSE(shop_.ResetDailyIfNeeded());
        EXPECT_FALSE(shop_.HasFreeRemaining("medal_free_draw", 5));
        EXPECT_FALSE(shop_.HasDailyFreeStarReward());
        // The increment is dropped, which the comparison with the earlier document confirms.
        shop_.IncrementFreeCountToday("medal_free_draw");
        EXPECT_EQ(shop_.GetFreeCountToday(ShopManager::DailyFreeStarKey), 2);
    }
    EXPECT_EQ(ProcessPlayerData().SerializeDocument(false), before);
    EXPECT_TRUE(events_.empty());
    EXPECT_GT(clock_->synchronizeRequests, 0);

    ServerTime::SetSource(clock_);
    clock_->now = ChristmasNoon;
    // Once a time is known, the old date differs from 20261225, so the stored 2 is cleared and
    // claims open again.
    EXPECT_TRUE(shop_.HasDailyFreeStarReward());
}

TEST_F(ShopManagerTest, ALimitOfZeroOrLessNeverHasFreeClaims) {
    clock_->now = ChristmasNoon;
    EXPECT_FALSE(shop_.HasFreeRemaining("medal_free_draw", 0));
    // A negative limit does not mean unlimited.
    EXPECT_FALSE(shop_.HasFreeRemaining("medal_free_draw", -1));
    EXPECT_TRUE(shop_.HasFreeRemaining("medal_free_draw", 1));
}

TEST_F(ShopManagerTest, PurchaseCountsAddUpAndNeverReset) {
    clock_->now = ChristmasNoon;
    EXPECT_EQ(shop_.GetPurchasedCount("vr_starter_pack"), 0);
    shop_.IncrementPurchasedCount("vr_starter_pack");
    shop_.IncrementPurchasedCount("vr_starter_pack");
    clock_->now = BoxingDayMidnight;
    shop_.RefreshDailyState();
    // With the clock emptied, the count can still be read: purchases do not depend on server time.
    clock_->now.reset();
    EXPECT_EQ(shop_.GetPurchasedCount("vr_starter_pack"), 2);
    // Two purchases and one daily reset make three announcements.
    EXPECT_EQ(events_, (std::vector<std::string>{"changed", "changed", "changed"}));
}

TEST_F(ShopManagerTest, InitializeCatchesUpTheDayOnceUntilClear) {
    ProcessPlayerData().ApplyJson(R"({"ShopFreeDate":"20261224","ShopFreeCountsDaily":{"medal_free_draw":3}})");
    clock_->now = ChristmasNoon;

    EXPECT_TRUE(shop_.Initialize());
    EXPECT_EQ(Data().ShopFreeCountsDaily.Count(), 0u);
    EXPECT_FALSE(shop_.Initialize());
    EXPECT_EQ(events_, (std::vector<std::string>{"changed"}));

    shop_.Clear();
    EXPECT_TRUE(shop_.Changed().Empty());
    // The saved day is already current here, so true means that the initialisation ran, not that a
    // reset took place.
    EXPECT_TRUE(shop_.Initialize());
}

TEST_F(ShopManagerTest, ADayCountAtTheLargestValueStaysThere) {
    // The seeded date matches the clock's day, so the count is kept and the increment meets the
    // 32-bit maximum. Wrapping would make it negative, which is below any positive limit.
    ProcessPlayerData().ApplyJson(R"({"ShopFreeDate":"20261225","ShopFreeCountsDaily":{"k":2147483647}})");
    clock_->now = ChristmasNoon;
    shop_.IncrementFreeCountToday("k");
    EXPECT_EQ(shop_.GetFreeCountToday("k"), 2147483647);
}

}  // namespace
