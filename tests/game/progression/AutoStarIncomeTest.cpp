/*
 * Checks the stars that build up with time for owners of a store product. Tick turns whole minutes
 * since a saved anchor into pending stars, up to 500, and Claim first accrues up to now and then
 * moves the pending stars into the wallet. The tests write the pending count and the anchor
 * straight into the player data, move the fake clock and compare both fields afterwards. Without
 * the product, or with a zero rate, the income is off and Tick clears what was saved.
 */
#include "progression/AutoStarIncome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "game/progression/EquipmentItemsTest.h"
#include "store/StoreEntitlements.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

// Must not be 0, because a saved anchor of 0 means that accrual has not started.
constexpr std::int64_t Anchor = 1'000'000;

class AutoStarIncomeTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        clock_->now = Anchor;
        ServerTime::SetSource(clock_);
        // The callbacks read the members when called, so a test can change ownership or the rate
        // after SetUp. They hold a plain pointer to the fixture and are valid only while it lives.
        StoreEntitlements::Install({.isOwned = [this](std::string_view id) { return owned_ && id == "vr_ad_remove"; },
                                    .autoStarPerMinute = [this] { return perMinute_; }});
    }

    static void SetState(int pending, std::int64_t anchor) {
        ProcessPlayerData().AutoStarPending.SetValue(pending);
        ProcessPlayerData().AutoStarLastUnix.SetValue(anchor);
    }
    static int StoredPending() { return ProcessPlayerData().AutoStarPending.Value(); }
    static std::int64_t StoredAnchor() { return ProcessPlayerData().AutoStarLastUnix.Value(); }

    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    bool owned_ = true;
    int perMinute_ = 2;
};

TEST_F(AutoStarIncomeTest, WholeMinutesAccrueAndTheRestCarriesOver) {
    struct Case {
        const char* name;
        int pending;
        std::int64_t anchor, now;
        int pendingAfter;
        std::int64_t anchorAfter;
    };
    // At the cap the anchor still moves on, so time spent full is not paid later: 495 + 3 * 2 =
    // 501 is held at 500. A clock that moved back or a missing anchor earns nothing and restarts
    // the count at the present time.
    for (const Case& c : {
             // 659 seconds hold 10 whole minutes, so 10 * 2 = 20 stars accrue and the anchor moves
             // by 600, leaving 59 seconds to count towards the next minute.
             Case{"10 min 59 s", 0, Anchor, Anchor + 659, 20, Anchor + 600},
             Case{"under a minute", 4, Anchor, Anchor + 59, 4, Anchor},
             Case{"to the cap", 495, Anchor, Anchor + 180, 500, Anchor + 180},
             Case{"past the cap", 500, Anchor, Anchor + 6000, 500, Anchor + 6000},
             Case{"clock moved back", 7, Anchor, Anchor - 100, 7, Anchor - 100},
             Case{"not anchored", 7, 0, Anchor, 7, Anchor},
         }) {
        SCOPED_TRACE(c.name);
        SetState(c.pending, c.anchor);
        clock_->now = c.now;
        AutoStarIncome::Tick();
        EXPECT_EQ(StoredPending(), c.pendingAfter);
        EXPECT_EQ(StoredAnchor(), c.anchorAfter);
    }
}

TEST_F(AutoStarIncomeTest, LosingTheProductDiscardsPendingStarsAndTheAnchor) {
    SetState(40, Anchor);
    owned_ = false;
    AutoStarIncome::Tick();
    EXPECT_EQ(StoredPending(), 0);
    EXPECT_EQ(StoredAnchor(), 0);
    // The count and the anchor are cleared together in one save.
    EXPECT_EQ(journal_, std::vector<std::string>{"save"});

    AutoStarIncome::Tick();  // nothing left to clear
    EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(AutoStarIncomeTest, OwnershipWithoutAPerMinuteAmountIsNoIncome) {
    perMinute_ = 0;
    SetState(40, Anchor);
    EXPECT_FALSE(AutoStarIncome::Enabled());
    EXPECT_EQ(AutoStarIncome::AmountPerMinute(), 0);
    AutoStarIncome::Tick();
    EXPECT_EQ(StoredPending(), 0);
}

TEST_F(AutoStarIncomeTest, WithoutServerTimeNothingAccruesAndTheClockIsAsked) {
    SetState(3, Anchor);
    clock_->now.reset();
    AutoStarIncome::Tick();
    // The missing time is requested once, and the pending stars wait unchanged.
    EXPECT_EQ(clock_->synchronizeRequests, 1);
    EXPECT_EQ(StoredPending(), 3);
    EXPECT_EQ(AutoStarIncome::SecondsUntilNext(), 0);
}

TEST_F(AutoStarIncomeTest, SecondsUntilNextCountsDownTheCurrentMinute) {
    SetState(0, 0);
    // Without an anchor a full minute is shown.
    EXPECT_EQ(AutoStarIncome::SecondsUntilNext(), 60);
    SetState(0, Anchor - 125);
    // 125 seconds are two whole minutes and 5 seconds, so 60 - 5 = 55 remain.
    EXPECT_EQ(AutoStarIncome::SecondsUntilNext(), 55);
    SetState(500, Anchor - 125);
    // At the cap no further star is due, so there is nothing to count down to.
    EXPECT_EQ(AutoStarIncome::SecondsUntilNext(), 0);
    EXPECT_EQ(AutoStarIncome::RemainingCapacity(), 0);
}

TEST_F(AutoStarIncomeTest, AClaimMovesTheStarsUpToNowIntoTheWallet) {
    SetState(10, Anchor);
    clock_->now = Anchor + 125;
    ASSERT_TRUE(AutoStarIncome::Claim());
    // The claim accrues before it pays: 125 seconds give 2 * 2 = 4 stars on top of the 10. The 5
    // spare seconds stay behind the anchor.
    EXPECT_EQ(Stars::Amount(), 14);
    EXPECT_EQ(StoredPending(), 0);
    EXPECT_EQ(StoredAnchor(), Anchor + 120);
    EXPECT_EQ(journal_, std::vector<std::string>{"save"});

    // Only those 5 seconds are left, which make no star, and an empty claim is refused.
    EXPECT_FALSE(AutoStarIncome::Claim());
    EXPECT_FALSE(AutoStarIncome::CanClaim());
}

TEST_F(AutoStarIncomeTest, AClaimIsRefusedWhileTheAccountGateIsClosed) {
    SetState(10, Anchor);
    clock_->now = Anchor + 125;
    {
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("test");
        EXPECT_FALSE(AutoStarIncome::Claim());
    }
    // The refusal comes before any accrual is stored, so the count is still 10 and not 14; the
    // same claim pays in full once the gate opens.
    EXPECT_EQ(StoredPending(), 10);
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(AutoStarIncome::Claim());
    EXPECT_EQ(Stars::Amount(), 14);
}

TEST_F(AutoStarIncomeTest, AStoredPendingCountOutsideTheRangeReadsClamped) {
    SetState(900, Anchor);
    EXPECT_EQ(AutoStarIncome::PendingStars(), 500);
    SetState(-3, Anchor);
    EXPECT_EQ(AutoStarIncome::PendingStars(), 0);
    // A negative count reads as 0 and no time has passed since the anchor, so there is nothing to
    // pay.
    EXPECT_FALSE(AutoStarIncome::Claim());
}

}  // namespace
}  // namespace quorbit
