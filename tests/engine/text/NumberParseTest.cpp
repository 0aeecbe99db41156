/*
 * Checks which strings the number parsers accept and what value comes out. The tests pass literals
 * to TryParseDouble, TryParseFloat or TryParseInt64 and look at the optional that comes back,
 * where an empty one means refusal. A float or double too large becomes infinity, while an integer
 * out of range is refused.
 */
#include "engine/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberParse, DoubleAcceptsInvariantDecimalsWithSurroundingSpace) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},         {" -2.25 ", -2.25},     {"+3", 3.0},         {".5", 0.5},
        {"5.", 5.0},          {"1e3", 1000.0},        {"-2E-2", -0.02},    {"\t7\n", 7.0},
        {"0.1", 0.1},         {"1e-310", 1e-310},     {"1e400", kInf},     {"-1e400", -kInf},
        {"1e-400", 0.0},      {"Infinity", kInf},     {"-infinity", -kInf},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& [text, expected] : cases) {
        const auto value = engine::TryParseDouble(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, expected) << text;
    }
    // NaN is unequal to itself, so it cannot sit in the table above, which compares with
    // EXPECT_EQ.
    const auto nan = engine::TryParseDouble("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberParse, DoubleRefusesEverythingElse) {
    // The last entry is U+0663 in UTF-8, a digit to Unicode but refused here.
    for (const char* text : {"", " ", "1,000", "1.2.3", "abc", "0x10", "1e", "--1", "+-1", "1 2", "inf", "nan(1)",
                             "1.5f", ".", "e5", "1e5.5", "\xd9\xa3"}) {
        EXPECT_FALSE(engine::TryParseDouble(text).has_value()) << text;
    }
}

// The first text lies just above 1 + 2^-24, the midpoint between 1 and the next float, 1 + 2^-23.
// A double cannot hold the tiny excess, so a second rounding would start from the midpoint, go to
// even and give 1.
TEST(NumberParse, FloatRoundsOnceToTheNearestFloat) {
    // Via double this would round twice and land one step off.
    EXPECT_EQ(engine::TryParseFloat("1.00000005960464477539062500001"), 1.00000011920928955078125f);
    EXPECT_EQ(engine::TryParseFloat("0.1"), 0.1f);
    EXPECT_EQ(engine::TryParseFloat("3.5e38"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(engine::TryParseFloat(" -0.25 "), -0.25f);
    EXPECT_FALSE(engine::TryParseFloat("1,5").has_value());
}

TEST(NumberParse, Int64TakesDigitsWithinRange) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"42", 42},
        {" -42 ", -42},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(engine::TryParseInt64(text), expected) << text;
    }
    // The first two are one step past each end of the range.
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "99999999999999999999", "1.0", "1e3",
                             "1,000", "", "-", "+", "0x1F", "12a", "- 1", "++1"}) {
        EXPECT_FALSE(engine::TryParseInt64(text).has_value()) << text;
    }
}

}  // namespace
