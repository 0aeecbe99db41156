/*
 * Pins down a decimal made of a sign, a whole coefficient below 2^96 and a scale of 0 to 28
 * places, through conversion, arithmetic, comparison and formatting. Results are mostly compared
 * as text, because that shows the scale and its trailing zeros, which comparison by value ignores.
 * A product or sum that does not fit gives up decimals, with ties going to even; if it is still
 * too large without any, it throws, while text out of range is refused with an empty result.
 */
#include "engine/math/Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/text/NumberFormat.h"

namespace {

using engine::Decimal;

Decimal Parse(const char* text) {
    const std::optional<Decimal> parsed = Decimal::TryParse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    // A refused text has already been reported as a failure; falling back to zero lets the test go
    // on without reading an empty optional.
    return parsed.value_or(Decimal());
}

TEST(Decimal, FromFloatKeepsSevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits are kept, so 16777216 becomes 1677722 tens, or 16777220. At 28 places 1.5e-28
    // has room for a single digit and rounds to 2, while 1e-30 vanishes.
    const Case cases[] = {
        {4.99f, "4.99"},
        {0.1f, "0.1"},
        {100.f, "100"},
        {-2.5f, "-2.5"},
        {16777216.f, "16777220"},
        {0.f, "0"},
        {1e-30f, "0"},
        {1.5e-28f, "0.0000000000000000000000000002"},
        {2.f, "2"},
        {9.98f, "9.98"},
        {1234567.8f, "1234568"},
        // 29 digits while below 2^96.
        {5e28f, "50000000000000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.text) << c.value;
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::infinity()), std::overflow_error);
    // The coefficient ends just below 2^96, about 7.92e28, so 5e28 above still fits, while 1e30
    // and -8e28 do not.
    EXPECT_THROW(Decimal::FromFloat(1e30f), std::overflow_error);
    EXPECT_THROW(Decimal::FromFloat(-8e28f), std::overflow_error);
}

TEST(Decimal, ProductsAreExactAndKeepTheSumOfScales) {
    struct Case {
        Decimal a, b;
        const char* text;
    };
    // The constructor takes a coefficient and a scale, so 499 and 2 mean 4.99. Scales add up: 4.99
    // times 2.0 has three places and prints 9.980. Ties show in pairs:
    // 5000000000000000000000000001 times 2.5 ends in 2.5 and rounds down to 2, while the factor
    // ending in 3 gives 7.5 and rounds up to 8.
    const Case cases[] = {
        {Decimal(499, 2), Decimal(2), "9.98"},
        {Decimal(499, 2), Decimal::FromFloat(2.f), "9.98"},
        {Decimal(499, 2), Decimal(20, 1), "9.980"},
        {Decimal(1, 1), Decimal(3), "0.3"},
        {Decimal(99, 2), Decimal(-15, 1), "-1.485"},
        {Decimal(-3), Decimal(0, 2), "0.00"},
        // Beyond 28 decimals the product rounds, ties to even.
        {Decimal(1, 28), Decimal(5, 1), "0.0000000000000000000000000000"},
        {Decimal(1, 28), Decimal(15, 1), "0.0000000000000000000000000002"},
        // 29 digits fit while the coefficient stays below 2^96; past it a decimal goes, ties to even.
        {Parse("1000000000000000000000000000"), Decimal(15, 1), "1500000000000000000000000000.0"},
        {Parse("5000000000000000000000000001"), Decimal(25, 1), "12500000000000000000000000002"},
        {Parse("5000000000000000000000000003"), Decimal(25, 1), "12500000000000000000000000008"},
        {Parse("5000000000000000000000000003"), Decimal(-25, 1), "-12500000000000000000000000008"},
    };
    for (const Case& c : cases) EXPECT_EQ((c.a * c.b).ToString(), c.text) << c.a.ToString() << " × " << c.b.ToString();

    const Decimal big(999999999999999999, 0);  // 18 digits
    // The square is near 10^36 and has no decimals to give up, so rounding cannot make it fit.
    EXPECT_THROW(big * big, std::overflow_error);
    // 10^27 is too large for a 64-bit integer, so it is built from products. Times 79 it stays
    // just under 2^96, times 80 it passes it, and times 1000 it has too many digits altogether.
    const Decimal e27 = Decimal(1000000000, 0) * Decimal(1000000000, 0) * Decimal(1000000000, 0);
    EXPECT_EQ((e27 * Decimal(79)).ToString(), "79000000000000000000000000000");
    EXPECT_THROW(e27 * Decimal(80), std::overflow_error);
    EXPECT_THROW(e27 * Decimal(1000), std::overflow_error);
}

TEST(Decimal, SumsAreExactAtTheLargerScale) {
    struct Case {
        Decimal a, b;
        const char* text;
    };
    // The operand with fewer places is brought to the larger scale first: 1.5 + 0.25 is added as
    // 1.50 + 0.25. The scale stays even when the last places become zero, as in 10.00 and 0.0.
    const Case cases[] = {
        {Decimal(4, 1), Decimal(4, 1), "0.8"},
        {Decimal(1, 1), Decimal(2, 1), "0.3"},
        {Decimal(15, 1), Decimal(25, 2), "1.75"},
        {Decimal(999, 2), Decimal(1, 2), "10.00"},
        {Decimal(5), Decimal(-75, 1), "-2.5"},
        {Decimal(-5), Decimal(75, 1), "2.5"},
        {Decimal(-15, 1), Decimal(-1), "-2.5"},
        {Decimal(3, 1), Decimal(-3, 1), "0.0"},
        // A sum with more than 29 digits rounds away decimals, ties to even.
        {Parse("70000000000000000000000000000"), Parse("0.5"), "70000000000000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ((c.a + c.b).ToString(), c.text) << c.a.ToString() << " + " << c.b.ToString();
    const Decimal large = Parse("50000000000000000000000000000");
    // Each operand fits, but their sum of 10^29 does not and has no decimals to drop.
    EXPECT_THROW(large + large, std::overflow_error);
}

TEST(Decimal, FloorsTowardsNegativeInfinity) {
    struct Case {
        const char* value;
        const char* floor;
    };
    // Cutting off the decimals would turn -0.4 into 0, so a negative value with a fraction has to
    // go one lower, while -2.0 is already whole. The result has no decimals left, as 3.000 gives
    // 3.
    const Case cases[] = {{"1.2", "1"}, {"0.9", "0"}, {"3.000", "3"}, {"-0.4", "-1"}, {"-2.0", "-2"}, {"0", "0"}};
    for (const Case& c : cases) EXPECT_EQ(Parse(c.value).Floor().ToString(), c.floor) << c.value;
}

TEST(Decimal, ComparesByValueWhateverTheScale) {
    EXPECT_EQ(Decimal(10, 1), Decimal(1));
    EXPECT_EQ(Decimal(0, 3), Decimal(-0, 0));
    // Coefficients alone cannot be compared: 1001 at scale 3 is barely above 1, so scales have to
    // be brought into line first.
    EXPECT_LT(Decimal(-5, 1), Decimal(1, 2));
    EXPECT_LT(Decimal(-6, 1), Decimal(-5, 1));
    EXPECT_GT(Decimal(1001, 3), Decimal(1));
    EXPECT_LT(Decimal(0), Decimal(12, 2));
    EXPECT_GT(Decimal(0), Decimal(-12, 2));
    EXPECT_THROW(Decimal(1, 29), std::out_of_range);
    // The smallest 64-bit integer has no positive counterpart of its type, so its magnitude cannot
    // be found by a plain signed negation.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
}

TEST(Decimal, FormatsExactlyWithNumberFormats) {
    struct Case {
        Decimal value;
        const char* format;
        std::optional<std::string> text;
    };
    // Formats round halves away from zero, unlike the arithmetic: 2.5 gives 3 and 1.005 gives
    // 1.01, where ties to even would give 2 and 1.00. A negative value that rounds to zero loses
    // its sign, G and the empty format keep the stored places, and D and R yield no text.
    const Case cases[] = {
        {Decimal(3300), "N0", "3,300"},   {Decimal(25, 1), "N0", "3"},
        {Decimal(-25, 1), "N0", "-3"},    {Decimal(499, 2), "0.00", "4.99"},
        {Decimal(12), "0.00", "12.00"},   {Decimal(1005, 3), "0.00", "1.01"},
        {Decimal(-1, 3), "0.00", "0.00"}, {Decimal(990, 3), "G", "0.990"},
        {Decimal(990, 3), "", "0.990"},   {Decimal(123456789, 3), "N2", "123,456.79"},
        {Decimal(5), "D", std::nullopt},  {Decimal(5), "R", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::TryFormatNumber(c.value, c.format), c.text) << c.format;
}

TEST(Decimal, ReadsFloatStyleTextExactly) {
    // The scale follows from the text: 1.25E-2 has two places and the exponent adds two, giving
    // 125 at scale 4. A positive exponent is multiplied out, so 1e3 is stored as 1000 at scale 0.
    struct Case {
        const char* text;
        double value;
        int scale;
        const char* written;
    } cases[] = {
        {"1.5", 1.5, 1, "1.5"},
        {" -2.50 ", -2.5, 2, "-2.50"},
        {"0.1", 0.1, 1, "0.1"},
        {"1e3", 1000, 0, "1000"},
        {"1.25E-2", 0.0125, 4, "0.0125"},
        {".5", 0.5, 1, "0.5"},
        {"5.", 5, 0, "5"},
        {"+0.00", 0, 2, "0.00"},
        {"-0", 0, 0, "0"},
        {"0e999999999999999999999", 0, 0, "0"},
        {"79228162514264337593543950335", 79228162514264337593543950335.0, 0, "79228162514264337593543950335"},
        // Past 28 places the digits round to nearest, ties to even.
        {"0.00000000000000000000000000025", 2e-28, 28, "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000035", 4e-28, 28, "0.0000000000000000000000000004"},
        {"1e-40", 0, 28, "0.0000000000000000000000000000"},
        // 29 digits at 28 places would reach 2^96, so one more place goes, rounded once from the text (a
        // rounding at 28 places first would carry the 4 up to a tie and round the 1 to 2).
        {"8.00000000000000000000000000149", 8, 27, "8.000000000000000000000000001"},
        {"9.9999999999999999999999999999", 10, 27, "10.000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> parsed = Decimal::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_DOUBLE_EQ(parsed->ToDouble(), c.value);
        EXPECT_EQ(parsed->Scale(), c.scale);
        EXPECT_EQ(parsed->ToString(), c.written);
        // Zero written with a minus sign does not count as negative, since the expected value is
        // compared with 0.
        EXPECT_EQ(parsed->IsNegative(), c.value < 0);
    }
    EXPECT_TRUE(Parse("-0.001").IsNegative());
}

TEST(Decimal, RefusesTextOutsideItsRangeOrStyle) {
    // The first text is 2^96, one more than the largest coefficient. Spaces are accepted around a
    // number but not within it, and an exponent needs digits. A huge exponent is refused here,
    // though with a zero coefficient it is accepted.
    for (const char* text : {"79228162514264337593543950336", "1e29", "-1e29", "1,5", "abc", "", " ", ".", "-", "1e",
                             "1e+", "1.5.2", "1 5", "+-1", "Infinity", "NaN", "0x10", "1e999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
    }
}

TEST(Decimal, DigitsScaleAndDoubleOfTheCoefficient) {
    const Decimal price = Parse("-123.4500");
    // Counts the digits of the coefficient 1234500, trailing zeros included; a zero coefficient
    // has none.
    EXPECT_EQ(price.DigitCount(), 7);
    EXPECT_EQ(Decimal().DigitCount(), 0);
    // WithScale keeps the coefficient and moves the point, so it changes the value rather than
    // rounding it: 1234500 reads as 1.234500 at scale 6.
    EXPECT_EQ(price.WithScale(6).ToString(), "-1.234500");
    EXPECT_EQ(price.WithScale(0).ToString(), "-1234500");
    EXPECT_THROW(price.WithScale(29), std::out_of_range);
    EXPECT_THROW(price.WithScale(-1), std::out_of_range);
    EXPECT_DOUBLE_EQ(price.ToDouble(), -123.45);
    // Both 64-bit halves of the largest coefficient count, over one division by 10^28.
    EXPECT_EQ(Parse("7.9228162514264337593543950335").ToDouble(), 79228162514264337593543950335.0 / 1e28);
}

}  // namespace
