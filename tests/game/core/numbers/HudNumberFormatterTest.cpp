/*
 * Checks the short text shown for numbers: the value is divided by a thousand until it is below a
 * thousand, floored, and given a letter suffix for the number of divisions. For example, 1239
 * becomes 1.239 after one division and reads 1.23a.
 */
#include "core/numbers/HudNumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quorbit {
namespace {

TEST(HudNumberFormatterTest, DoublesFloorToTwoDecimalsUnderTheirThousandsLetter) {
    // Three representable steps below 3, where a plain floor would show 2. The formatter has to
    // forgive that much rounding error.
    const double belowThree = std::nextafter(std::nextafter(std::nextafter(3.0, 0.0), 0.0), 0.0);
    // Below a thousand no decimals are shown, so 999.9 reads 999. Flooring, not rounding, keeps
    // 999999 at 999.99a instead of 1b.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999.9, "999"},
        {1000, "1a"},
        {1005, "1a"},  // 1.005 floors to 1.00, and the zeros are dropped
        {1239, "1.23a"},
        {1500, "1.5a"},
        {999999, "999.99a"},
        {1000000, "1b"},
        {1e78, "1z"},  // reaches 999.9999999999999 after 25 divisions, which floors to a whole thousand
        {1e81, "1aa"},
        {belowThree, "3"},
        {-1500, "-1.5a"},
        {-0.5, "0"},  // nothing left to carry a sign
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(HudNumberFormatter::Compact(c.value), c.text) << c.value;
}

TEST(HudNumberFormatterTest, LargeNumbersKeepThreeIntegerDigitsAtMost) {
    const struct {
        double mantissa;
        int exponent;
        const char* text;
    } cases[] = {
        {5, 0, "5"},      {9.999, 2, "999"},   {9.9999999999999, 2, "1a"},  // the tolerance lifts it to a thousand
        {1.005, 3, "1a"}, {1.239, 3, "1.23a"}, {9.99999, 5, "999.99a"},    {9.999999999995, 5, "1b"},
        {1, 78, "1z"},    {1.5, 81, "1.5aa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HudNumberFormatter::Compact(BigNumber(c.mantissa, c.exponent)), c.text)
            << c.mantissa << "e" << c.exponent;
    EXPECT_EQ(HudNumberFormatter::Compact(BigNumber::Zero), "0");
}

// Repeated division drifts a hair above or below a whole thousand; neither may show as "1000" or "0.99".
TEST(HudNumberFormatterTest, EveryPowerOfAThousandReadsAsOneOfItsUnit) {
    // The loop stops at 102 because 10^306 is the last power of a thousand a double can hold;
    // 10^309 would overflow to infinity.
    for (int k = 1; k <= 102; ++k) {
        const std::string expected = "1" + HudNumberFormatter::UnitSuffix(k);
        EXPECT_EQ(HudNumberFormatter::Compact(std::pow(10.0, 3 * k)), expected) << "10^" << 3 * k;
        EXPECT_EQ(HudNumberFormatter::Compact(BigNumber(1, 3 * k)), expected) << "10^" << 3 * k;
    }
}

TEST(HudNumberFormatterTest, SuffixesCountInBijectiveBaseTwentySix) {
    // There is no zero digit, so after z comes aa. Index 701 gives 701 % 26 = 25, a z, then 701 /
    // 26 - 1 = 25, another z.
    const struct {
        int index;
        const char* suffix;
    } cases[] = {{0, "a"}, {25, "z"}, {26, "aa"}, {27, "ab"}, {51, "az"}, {52, "ba"}, {701, "zz"}, {702, "aaa"}};
    for (const auto& c : cases) EXPECT_EQ(HudNumberFormatter::AlphabeticSuffix(c.index), c.suffix) << c.index;
    // Units count from 1, so unit 1 has suffix index 0, and units of zero or less have no suffix.
    EXPECT_EQ(HudNumberFormatter::UnitSuffix(0), "");
    EXPECT_EQ(HudNumberFormatter::UnitSuffix(-3), "");
    EXPECT_EQ(HudNumberFormatter::UnitSuffix(1), "a");
}

TEST(HudNumberFormatterTest, IntegersAndFloatsReadAsTheirDoubles) {
    EXPECT_EQ(HudNumberFormatter::Compact(std::int32_t{620}), "620");
    EXPECT_EQ(HudNumberFormatter::Compact(std::int32_t{-1500}), "-1.5a");
    // The largest int64 is about 9.22e18, six divisions by a thousand, hence f.
    EXPECT_EQ(HudNumberFormatter::Compact(std::numeric_limits<std::int64_t>::max()), "9.22f");
    EXPECT_EQ(HudNumberFormatter::Compact(1239.0f), "1.23a");
}

}  // namespace
}  // namespace quorbit
