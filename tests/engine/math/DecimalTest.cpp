#include "engine/math/Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/text/NumberFormat.h"

namespace {

using engine::Decimal;

TEST(Decimal, FromFloatKeepsSevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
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
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.text) << c.value;
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::infinity()), std::overflow_error);
    EXPECT_THROW(Decimal::FromFloat(1e30f), std::overflow_error);
}

TEST(Decimal, ProductsAreExactAndKeepTheSumOfScales) {
    struct Case {
        Decimal a, b;
        const char* text;
    };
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
    };
    for (const Case& c : cases) EXPECT_EQ((c.a * c.b).ToString(), c.text) << c.a.ToString() << " × " << c.b.ToString();

    const Decimal big(999999999999999999, 0);  // 18 digits
    EXPECT_THROW(big * big, std::overflow_error);
    // 10^27 × 1.5 needs 29 digits at scale 1, so the decimal goes.
    const Decimal e27 = Decimal(1000000000, 0) * Decimal(1000000000, 0) * Decimal(1000000000, 0);
    EXPECT_EQ((e27 * Decimal(15, 1)).ToString(), "1500000000000000000000000000");
    EXPECT_EQ((e27 * Decimal(25, 1)).ToString(), "2500000000000000000000000000");
    EXPECT_THROW(e27 * Decimal(1000), std::overflow_error);
}

TEST(Decimal, ComparesByValueWhateverTheScale) {
    EXPECT_EQ(Decimal(10, 1), Decimal(1));
    EXPECT_EQ(Decimal(0, 3), Decimal(-0, 0));
    EXPECT_LT(Decimal(-5, 1), Decimal(1, 2));
    EXPECT_LT(Decimal(-6, 1), Decimal(-5, 1));
    EXPECT_GT(Decimal(1001, 3), Decimal(1));
    EXPECT_THROW(Decimal(1, 29), std::out_of_range);
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
}

TEST(Decimal, FormatsExactlyWithNumberFormats) {
    struct Case {
        Decimal value;
        const char* format;
        std::optional<std::string> text;
    };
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

}  // namespace
