/*
 * Checks that Decimal reads text into an exact value with a scale, its number of decimal places,
 * and refuses text outside its range or style. Written zeros count toward the scale, so -2.50 has
 * scale 2, and 1.25E-2 has scale 4 because the exponent moves the point two more places.
 */
#include <gtest/gtest.h>

#include "core/numbers/Decimal.h"

namespace quorbit {
namespace {

TEST(Decimal, ReadsFloatStyleTextExactly) {
    struct Case {
        const char* text;
        double value;
        int scale;
    } cases[] = {
        {"1.5", 1.5, 1},
        {" -2.50 ", -2.5, 2},
        {"0.1", 0.1, 1},
        {"1e3", 1000, 0},
        {"1.25E-2", 0.0125, 4},
        {".5", 0.5, 1},
        {"79228162514264337593543950335", 79228162514264337593543950335.0, 0},
        // Past 28 places the digits round to nearest, ties to even.
        {"0.00000000000000000000000000025", 2e-28, 28},
        {"0.00000000000000000000000000035", 4e-28, 28},
        {"1e-40", 0, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Decimal::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_DOUBLE_EQ(parsed->ToDouble(), c.value);
        EXPECT_EQ(parsed->Scale(), c.scale);
    }
}

TEST(Decimal, RefusesTextOutsideItsRangeOrStyle) {
    // The first text is one above the largest accepted value.
    for (const char* text : {"79228162514264337593543950336", "1e29", "1,5", "abc", "", "1.5.2", "Infinity", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
    }
}

}  // namespace
}  // namespace quorbit
