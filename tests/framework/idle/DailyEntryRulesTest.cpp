/*
 * Checks the integer rules for daily entries and attendance claims with tables of plain values, so
 * no clock or saved state takes part. Remaining and CanEnter share one reading of the limit: zero
 * or below means unlimited. The attendance tests need a known day key before a claim and step a
 * day index round a cycle.
 */
#include "framework/idle/DailyEntryRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/idle/AttendanceRules.h"

namespace {

using halvicorn::AttendanceRules;
using halvicorn::DailyEntryRules;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(DailyEntryRules, RemainingCountsFreeEntriesThenTickets) {
    struct Case {
        std::int32_t limit, used, tickets, remaining;
    };
    // Entries used beyond the limit leave zero free ones, not a debt, so {3, 5, 2} still yields
    // its 2 tickets. Negative used or ticket counts act as zero, and 1 free entry plus kMax
    // tickets stays at kMax.
    const Case cases[] = {
        {3, 1, 0, 2},       {3, 5, 2, 2},  {3, 0, 1, 4},  {0, 99, 0, kMax},      {-1, 0, 0, kMax},
        {1, 0, kMax, kMax}, {3, -4, 0, 3}, {3, 0, -2, 3}, {kMax, 0, kMax, kMax}, {kMax, kMax, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyEntryRules::Remaining(c.limit, c.used, c.tickets), c.remaining)
            << c.limit << " " << c.used << " " << c.tickets;
    }
}

TEST(DailyEntryRules, EntersWhenUnlimitedResumingOrAnEntryIsLeft) {
    EXPECT_FALSE(DailyEntryRules::CanEnter(3, 3, 0, false));
    // Resuming passes even with 3 of 3 used and no ticket.
    EXPECT_TRUE(DailyEntryRules::CanEnter(3, 3, 0, true));
    EXPECT_TRUE(DailyEntryRules::CanEnter(3, 3, 1, false));
    EXPECT_TRUE(DailyEntryRules::CanEnter(0, 500, 0, false));
}

TEST(AttendanceRules, ClaimsOncePerKnownDay) {
    EXPECT_FALSE(AttendanceRules::CanClaim("", ""));
    EXPECT_FALSE(AttendanceRules::CanClaim("  \t", ""));
    EXPECT_FALSE(AttendanceRules::CanClaim("20260315", "20260315"));
    EXPECT_TRUE(AttendanceRules::CanClaim("20260315", "20260314"));
    EXPECT_TRUE(AttendanceRules::CanClaim("20260315", ""));
}

TEST(AttendanceRules, NextDayIndexWrapsOverTheCycle) {
    struct Case {
        std::int32_t current, cycle, next;
    };
    // Day 6 of 7 wraps to 0. A negative day acts as day 0 and gives 1, and a cycle of zero or
    // below gives 0. The last row widens to 64 bits because kMax + 1 does not fit in 32.
    for (const Case c : {Case{6, 7, 0}, Case{0, 7, 1}, Case{-4, 7, 1}, Case{3, 0, 0}, Case{3, -2, 0},
                         Case{kMax, 7, static_cast<std::int32_t>((std::int64_t{kMax} + 1) % 7)}}) {
        EXPECT_EQ(AttendanceRules::NextDayIndex(c.current, c.cycle), c.next) << c.current << " of " << c.cycle;
    }
}

}  // namespace
