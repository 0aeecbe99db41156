/*
 * Exercises the daily attendance claim against a fake server clock: the tests set the date and the
 * saved position, claim, then check the star balance, the position, the claim date and the
 * journal. A claim needs known server time, an open account gate, a date not yet claimed and a
 * star row in the table, and a refused claim leaves the saved state as it was. The saved index
 * counts from 0 and wraps after the last row, while the displayed day counts from 1.
 */
#include "progression/Attendance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/DailyTest.h"

namespace quorbit {
namespace {

class AttendanceTest : public testing_support::DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        // Puts each announcement into the same journal as the saves, so a test can check their
        // order as well as their number.
        Record(Attendance::Changed(), "attendance");
    }

    static std::int32_t Index() { return ProcessPlayerData().AttendanceDay.Value(); }
    static std::string ClaimDate() { return ProcessPlayerData().AttendanceClaimDate.Value().value_or(""); }
};

TEST_F(AttendanceTest, SevenDaysPayTheSevenRowsThenTheCycleStartsAgain) {
    std::vector<std::int32_t> paid;
    for (int day = 0; day < 7; ++day) {
        SetDay(day * 3);  // missed days cost nothing
        EXPECT_EQ(Attendance::CurrentDay(), day + 1);
        const std::int32_t before = Stars::Amount();
        ASSERT_TRUE(Attendance::Claim());
        paid.push_back(Stars::Amount() - before);
    }
    EXPECT_EQ(paid, (std::vector<std::int32_t>{20, 30, 40, 50, 60, 80, 150}));
    EXPECT_EQ(Index(), 0);
    // The seventh claim is made at day offset 18, and 18 days after 26 December 2026 is 13 January
    // 2027.
    EXPECT_EQ(ClaimDate(), "20270113");
    // The index has already wrapped to 0, but the last row was claimed today, so the displayed day
    // stays one past the cycle until the date changes.
    EXPECT_EQ(Attendance::CurrentDay(), 8);

    SetDay(19);
    EXPECT_EQ(Attendance::CurrentDay(), 1);
    ASSERT_TRUE(Attendance::Claim());
    // The seven rows add up to 430, and the first row of the new cycle adds 20.
    EXPECT_EQ(Stars::Amount(), 450);
}

TEST_F(AttendanceTest, OneClaimADayEachSavedAndAnnounced) {
    SetDay(0);
    EXPECT_TRUE(Attendance::ShouldOpenOnLogin());
    EXPECT_TRUE(Attendance::Claim());
    // The save must come before the announcement, so listeners hear only of a claim that is
    // already stored.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "attendance"}));
    EXPECT_FALSE(Attendance::CanClaim());
    EXPECT_FALSE(Attendance::ShouldOpenOnLogin());
    EXPECT_FALSE(Attendance::Claim());
    EXPECT_EQ(Stars::Amount(), 20);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Attendance::CurrentDay(), 2);

    clock_->now = FirstMidnight + 86400 - 1;  // still the first day at 23:59:59
    EXPECT_FALSE(Attendance::Claim());
    // The new date starts at exactly midnight, one second after the refusal above, and the second
    // row makes 20 + 30 = 50.
    clock_->now = FirstMidnight + 86400;
    EXPECT_TRUE(Attendance::Claim());
    EXPECT_EQ(Stars::Amount(), 50);
}

TEST_F(AttendanceTest, NothingIsClaimedWithoutServerTime) {
    clock_->now.reset();
    EXPECT_FALSE(Attendance::CanClaim());
    EXPECT_FALSE(Attendance::ShouldOpenOnLogin());
    EXPECT_FALSE(Attendance::Claim());
    EXPECT_GT(clock_->synchronizeRequests, 0);
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_TRUE(journal_.empty());
}

// The wallet would refuse the stars while the gate is closed; the whole claim is refused instead.
TEST_F(AttendanceTest, AClosedAccountGateRefusesTheClaimAndChangesNothing) {
    SetDay(0);
    ProcessPlayerData().AttendanceDay.SetValue(3);
    const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
    EXPECT_FALSE(Attendance::Claim());
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(ClaimDate(), "");
    EXPECT_TRUE(journal_.empty());
    // CanClaim does not look at the gate, so it can be true while Claim refuses.
    EXPECT_TRUE(Attendance::CanClaim());
}

TEST_F(AttendanceTest, TheSavedIndexIsClampedIntoTheCycle) {
    struct Case {
        std::int32_t index;
        std::int32_t stars;
        std::int32_t nextIndex;
        int currentDay;  // before the claim
    };
    for (const Case& c : {
             Case{12, 150, 0, 7},
             Case{-4, 20, 1, 1},
             Case{std::numeric_limits<std::int32_t>::max(), 150, 0, 1},
         }) {
        SCOPED_TRACE(c.index);
        // Every case claims on day 0, so without clearing the date the second one would be refused
        // as already claimed.
        ProcessPlayerData().AttendanceClaimDate.SetValue(std::string());
        ProcessPlayerData().AttendanceDay.SetValue(c.index);
        SetDay(0);
        EXPECT_EQ(Attendance::CurrentDay(), c.currentDay);
        const std::int32_t before = Stars::Amount();
        ASSERT_TRUE(Attendance::Claim());
        EXPECT_EQ(Stars::Amount() - before, c.stars);
        EXPECT_EQ(Index(), c.nextIndex);
    }
}

TEST_F(AttendanceTest, OnlyStarRowsAreClaimedInAnyLetterCase) {
    SetAttendanceTable("Day,Reward,Count\n1,star,20\n2,Gold,500\n3,Star,40\n");
    SetDay(0);
    EXPECT_TRUE(Attendance::Claim());
    EXPECT_EQ(Stars::Amount(), 20);

    SetDay(1);
    // A row that is not stars stops the cycle: it is not skipped in favour of the star row after
    // it, and the index and date stay at the first claim.
    EXPECT_FALSE(Attendance::Claim());
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(ClaimDate(), "20261226");
    EXPECT_EQ(Attendance::CurrentDay(), 2);
    EXPECT_TRUE(Attendance::ShouldOpenOnLogin());
}

TEST_F(AttendanceTest, AnEmptyTablePaysNothing) {
    SetAttendanceTable("Day,Reward,Count\n");
    SetDay(0);
    // CanClaim ignores the table; the login popup and the claim itself also need a row.
    EXPECT_TRUE(Attendance::CanClaim());
    EXPECT_FALSE(Attendance::ShouldOpenOnLogin());
    EXPECT_FALSE(Attendance::Claim());
    EXPECT_EQ(Attendance::CurrentDay(), 1);
    EXPECT_EQ(Attendance::CycleLength(), 0);
}

}  // namespace
}  // namespace quorbit
