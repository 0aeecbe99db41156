/*
 * Checks a calendar time type against one known instant and the ends of its range. Times are built
 * from Unix seconds, Unix milliseconds or calendar fields, then compared through their fields or
 * through text made from a pattern. The Try functions report failure by an empty result, while the
 * plain constructors and the arithmetic throw std::out_of_range. Local time depends on an offset
 * held by the wall clock, so the tests that need a certain offset or a certain current time set it
 * first.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/WallClock.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DayOfWeek;
using DateTimeTest = testing_support::EngineTest;

// 2023-11-14 22:13:20 UTC, a Tuesday.
constexpr std::int64_t kSample = 1'700'000'000;

// A refused pattern turns into a text that no case expects, so it shows up as a readable mismatch
// instead of an access to an empty optional.
std::string Text(const DateTime& time, const char* pattern) { return time.TryFormat(pattern).value_or("<malformed>"); }

TEST_F(DateTimeTest, FormatsCustomAndStandardPatterns) {
    const DateTime time = DateTime::FromUnixSeconds(kSample);
    // A pattern of one letter is taken as a standard format, so the custom day number alone needs
    // the percent sign, as in "%d". Lower-case f keeps trailing zeros, giving "20.000". Upper-case
    // F drops them and, when nothing is left, the dot as well, giving "20". Quotes and backslashes
    // turn pattern letters into plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyyMMdd", "20231114"},
        {"yyyyMMddHHmmss", "20231114221320"},
        {"yyyy-MM-ddTHH:mm:ssZ", "2023-11-14T22:13:20Z"},
        {"yyyy-MM-dd HH:mm", "2023-11-14 22:13"},
        {"HH:mm:ss", "22:13:20"},
        {"MM/dd", "11/14"},
        {"yyyyMM", "202311"},
        {"yy M d H m s", "23 11 14 22 13 20"},
        {"hh:mm tt", "10:13 PM"},
        {"h t", "10 P"},
        {"dddd, MMMM d", "Tuesday, November 14"},
        {"ddd MMM", "Tue Nov"},
        {"'Day' d", "Day 14"},
        {"\\d\\a\\y d", "day 14"},
        {"%d", "14"},
        {"ss.fff", "20.000"},
        {"ss.FFF", "20"},
        {"O", "2023-11-14T22:13:20.0000000Z"},
        {"", "11/14/2023 22:13:20"},
        {"G", "11/14/2023 22:13:20"},
    };
    for (const auto& [pattern, expected] : cases) EXPECT_EQ(Text(time, pattern), expected) << pattern;

    const DateTime precise = DateTime::FromUnixMilliseconds(kSample * 1000 + 123);
    EXPECT_EQ(Text(precise, "yyyyMMddHHmmssfff"), "20231114221320123");
    EXPECT_EQ(Text(precise, "ss.FFFFFFF"), "20.123");
    EXPECT_EQ(Text(precise, "o"), "2023-11-14T22:13:20.1230000Z");

    // A year of one digit shows that the number of y letters sets the padding: 5, 05, 005 and
    // 0005.
    const DateTime early = DateTime::Utc(5, 3, 7, 9, 5, 1);
    EXPECT_EQ(Text(early, "yyyy-MM-dd H:m:s"), "0005-03-07 9:5:1");
    EXPECT_EQ(Text(early, "y yy yyy"), "5 05 005");
}

TEST_F(DateTimeTest, MalformedPatternsFail) {
    const DateTime time = DateTime::FromUnixSeconds(kSample);
    // "d" alone fails here although "%d" is accepted above. Eight f letters ask for more than the
    // seven fraction digits there are, and the last two patterns end where a character must still
    // follow.
    for (const char* pattern : {"d", "x", "'open", "zzz", "ffffffff", "HH\\", "%"}) {
        EXPECT_FALSE(time.TryFormat(pattern).has_value()) << pattern;
    }
}

TEST_F(DateTimeTest, CalendarFieldsAndArithmetic) {
    const DateTime time = DateTime::FromUnixSeconds(kSample);
    EXPECT_EQ(time.Year(), 2023);
    EXPECT_EQ(time.Month(), 11);
    EXPECT_EQ(time.Day(), 14);
    EXPECT_EQ(time.Hour(), 22);
    EXPECT_EQ(time.DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(time.ToUnixSeconds(), kSample);

    const DateTime start = time.StartOfDay();
    // 22:13:20 is 79,200 + 780 + 20 = 80,000 seconds into the day, and 1,700,000,000 less that is
    // 1,699,920,000.
    EXPECT_EQ(start.ToUnixSeconds(), 1'699'920'000);
    EXPECT_EQ(Text(start.AddSeconds(-1), "yyyy-MM-dd HH:mm:ss"), "2023-11-13 23:59:59");
    EXPECT_EQ(time.AddDays(5).DayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(time.AddSeconds(0.5).ToUnixMilliseconds(), kSample * 1000 + 500);

    EXPECT_EQ(Text(DateTime::Utc(2024, 2, 28).AddDays(1), "yyyyMMdd"), "20240229");
    EXPECT_EQ(Text(DateTime::Utc(2023, 2, 28).AddDays(1), "yyyyMMdd"), "20230301");
    // Both years divide by 100, but only 2000 divides by 400, so only 2000 has a 29 February.
    EXPECT_NO_THROW(DateTime::Utc(2000, 2, 29));
    EXPECT_THROW(DateTime::Utc(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::Utc(2023, 13, 1), std::out_of_range);

    // Before 1970 the Unix seconds floor.
    const DateTime before = DateTime::FromUnixMilliseconds(-1);
    EXPECT_EQ(Text(before, "yyyy-MM-ddTHH:mm:ss.fffZ"), "1969-12-31T23:59:59.999Z");
    // One millisecond before the epoch lies in second -1. Cutting toward zero would give 0 and
    // disagree with the 23:59:59 in the text.
    EXPECT_EQ(before.ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).DayOfWeek(), DayOfWeek::Thursday);
}

TEST_F(DateTimeTest, RangeIsYearsOneToNineThousandNineHundredNinetyNine) {
    // Each end is tested with the last accepted second and the one beyond it.
    const auto last = DateTime::TryFromUnixSeconds(253'402'300'799);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(Text(*last, "yyyy-MM-dd HH:mm:ss"), "9999-12-31 23:59:59");
    EXPECT_FALSE(DateTime::TryFromUnixSeconds(253'402'300'800).has_value());
    const auto first = DateTime::TryFromUnixSeconds(-62'135'596'800);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(Text(*first, "yyyy-MM-dd"), "0001-01-01");
    EXPECT_FALSE(DateTime::TryFromUnixSeconds(-62'135'596'801).has_value());
    // Extreme 64-bit inputs must be refused by range. Scaling them to a finer unit first would
    // overflow.
    EXPECT_FALSE(DateTime::TryFromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()).has_value());
    EXPECT_THROW(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    EXPECT_THROW(last->AddDays(1), std::out_of_range);
    // 1e300 days fits no 64-bit integer, and converting such a double to one is undefined in C++,
    // so the size has to be checked before any conversion.
    EXPECT_THROW(last->AddDays(1e300), std::out_of_range);
}

TEST_F(DateTimeTest, LocalTimeUsesTheSettableOffset) {
    const DateTime utc = DateTime::FromUnixSeconds(kSample);
    struct Case {
        std::int32_t offset;
        const char* local;
        const char* roundTrip;
        DayOfWeek day;
    };
    // The offsets cover a date that moves on, one that stays, one that is not a whole hour, and
    // zero. At +09:00, 22:13 becomes 07:13 on the next day, a Wednesday. A local time at offset
    // zero ends in "+00:00" and not in "Z", which keeps it apart from UTC.
    const Case cases[] = {
        {9 * 3600, "2023-11-15 07:13", "2023-11-15T07:13:20.0000000+09:00", DayOfWeek::Wednesday},
        {-5 * 3600, "2023-11-14 17:13", "2023-11-14T17:13:20.0000000-05:00", DayOfWeek::Tuesday},
        {5 * 3600 + 1800, "2023-11-15 03:43", "2023-11-15T03:43:20.0000000+05:30", DayOfWeek::Wednesday},
        {0, "2023-11-14 22:13", "2023-11-14T22:13:20.0000000+00:00", DayOfWeek::Tuesday},
    };
    for (const auto& c : cases) {
        // The offset is shared state and must be set before ToLocal is called without an argument.
        // The last case leaves it at zero, so the +09:00 check after the loop can only get its
        // offset from the argument it passes.
        engine::WallClock::SetLocalOffsetSeconds(c.offset);
        const DateTime local = utc.ToLocal();
        EXPECT_FALSE(local.IsUtc());
        EXPECT_EQ(Text(local, "yyyy-MM-dd HH:mm"), c.local) << c.offset;
        EXPECT_EQ(Text(local, "O"), c.roundTrip) << c.offset;
        EXPECT_EQ(local.DayOfWeek(), c.day) << c.offset;
        EXPECT_EQ(local.ToUnixSeconds(), kSample);
        // Equality goes by the instant, not by the displayed fields or the offset.
        EXPECT_EQ(local, utc);
        EXPECT_EQ(Text(local.ToUniversal(), "O"), "2023-11-14T22:13:20.0000000Z");
    }
    // Local midnight of 2023-11-15 at +09:00 is 15:00 UTC the day before.
    EXPECT_EQ(utc.ToLocal(9 * 3600).StartOfDay().ToUnixSeconds(), 1'699'974'000);
}

TEST_F(DateTimeTest, NowComesFromTheWallClock) {
    // A quarter of a second has an exact binary form, so the double reaches exactly 250
    // milliseconds.
    engine::WallClock::SetUtcNow(1'700'000'000.25);
    EXPECT_EQ(DateTime::UtcNow().ToUnixMilliseconds(), 1'700'000'000'250);
    // Moves the wall clock along by a second, to ...001.25, whose whole seconds are ...001.
    Seconds(1.0);
    EXPECT_EQ(DateTime::UtcNow().ToUnixSeconds(), 1'700'000'001);
}

}  // namespace
