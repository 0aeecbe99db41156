/*
 * Checks how a UTC moment becomes a yyyymmdd day key when the day starts at a configurable hour,
 * and how that key decides a daily reset. The table tests call Key and SecondsUntilNext with
 * explicit moments; the TryEvaluate tests go through a fake clock, which must be present, trusted
 * and able to tell the time before any saved key is compared.
 */
#include "framework/idle/DailyPeriod.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "support/FakeGameClock.h"

namespace {

using namespace std::chrono;
using halvicorn::DailyPeriod;
using halvicorn::UtcTime;
using testing_support::FakeGameClock;

UtcTime At(year_month_day date, hours h, minutes m = minutes{0}, seconds s = seconds{0}) {
    return UtcTime{sys_days{date} + h + m + s};
}

TEST(DailyPeriod, ResetHourIsClampedToTheDay) {
    EXPECT_EQ(DailyPeriod().ResetHourUtc(), 0);
    EXPECT_EQ(DailyPeriod(-3).ResetHourUtc(), 0);
    EXPECT_EQ(DailyPeriod(5).ResetHourUtc(), 5);
    EXPECT_EQ(DailyPeriod(30).ResetHourUtc(), 23);
}

TEST(DailyPeriod, KeyAndSecondsUntilNextAroundTheReset) {
    struct Case {
        int resetHour;
        UtcTime moment;
        std::string key;
        std::int64_t secondsUntilNext;
    };
    // With a reset at 5, 04:30 on the 15th still belongs to the 14th and has 30 minutes, 1800
    // seconds, to go. Fractions of the wait round up: 250 ms before the reset gives 1, and 250 ms
    // after it gives 86400, so a wait never reads 0 before the reset has come.
    const Case cases[] = {
        {0, At(2026y / 3 / 14, 23h, 59min, 59s), "20260314", 1},
        {0, At(2026y / 3 / 15, 0h), "20260315", 86400},
        {0, At(2026y / 3 / 15, 0h) - milliseconds(250), "20260314", 1},
        {0, At(2026y / 3 / 15, 0h) + milliseconds(250), "20260315", 86400},
        {5, At(2026y / 3 / 15, 4h, 30min), "20260314", 1800},
        {5, At(2026y / 3 / 15, 5h), "20260315", 86400},
        {5, At(2026y / 3 / 15, 23h), "20260315", 6 * 3600},
        {23, At(2026y / 3 / 15, 0h, 30min), "20260314", 22 * 3600 + 1800},
        // Year, month and leap-day boundaries.
        {0, At(2026y / 12 / 31, 12h), "20261231", 12 * 3600},
        {5, At(2027y / 1 / 1, 4h), "20261231", 3600},
        {0, At(2028y / 2 / 29, 0h), "20280229", 86400},
        {3, At(2028y / 3 / 1, 2h), "20280229", 3600},
        // Before 1970 the day still rounds down, not toward zero.
        {0, At(1969y / 12 / 31, 23h), "19691231", 3600},
    };
    for (const Case& c : cases) {
        const DailyPeriod period(c.resetHour);
        SCOPED_TRACE(c.key + " reset " + std::to_string(c.resetHour));
        EXPECT_EQ(period.Key(c.moment), c.key);
        EXPECT_EQ(period.SecondsUntilNext(c.moment), c.secondsUntilNext);
    }
}

TEST(DailyPeriod, EvaluatesOnlyAgainstATrustedClockThatTellsTheTime) {
    const DailyPeriod period;
    EXPECT_FALSE(period.TryEvaluate(nullptr, "20260314"));

    FakeGameClock clock;
    clock.now = At(2026y / 3 / 15, 8h);
    clock.trusted = false;
    EXPECT_FALSE(period.TryEvaluate(&clock, "20260314"));

    clock.trusted = true;
    // The fake clock's time is optional; emptying it stands for a trusted clock that has no time
    // to give.
    clock.now.reset();
    EXPECT_FALSE(period.TryEvaluate(&clock, "20260314"));
}

TEST(DailyPeriod, ResetsWhenTheSavedKeyNamesAnotherDay) {
    FakeGameClock clock;
    clock.now = At(2026y / 3 / 15, 8h);
    const DailyPeriod period;
    struct Case {
        const char* savedKey;
        bool shouldReset;
    };
    // The keys are tested for inequality, not order: an empty key and one from a later day,
    // 20260316, both ask for a reset.
    for (const Case c : {Case{"", true}, Case{"20260314", true}, Case{"20260315", false}, Case{"20260316", true}}) {
        SCOPED_TRACE(c.savedKey);
        const auto evaluation = period.TryEvaluate(&clock, c.savedKey);
        ASSERT_TRUE(evaluation);
        EXPECT_EQ(evaluation->currentKey, "20260315");
        EXPECT_EQ(evaluation->shouldReset, c.shouldReset);
    }
}

TEST(UtcCalendar, UnixSecondsWithFractionNameTheMoment) {
    EXPECT_EQ(halvicorn::UtcTimeFromUnixSeconds(1773532800.25), At(2026y / 3 / 15, 0h) + milliseconds(250));
    // Half a second before the epoch still lies in the last day of 1969; truncating -0.5 to 0
    // would name 19700101 instead.
    EXPECT_EQ(DailyPeriod().Key(halvicorn::UtcTimeFromUnixSeconds(-0.5)), "19691231");
}

}  // namespace
