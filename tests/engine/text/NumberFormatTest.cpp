/*
 * Checks how numbers become text, how that text reads back, and how values are rounded. Tables of
 * value, format and expected text go through one formatter that returns nothing for a format it
 * refuses. Standard formats and custom patterns round by different rules, so the same value can
 * end in different digits. Integers, floats and doubles are tested apart because each has its own
 * digits and limits. The invariant strings are parsed again to prove that no precision is lost,
 * and the last test covers rounding that returns a number instead of text.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/NumberParse.h"
#include "engine/text/Rounding.h"

namespace {

using engine::TryFormatNumber;

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

// The two families treat 1.005 differently. F2 works on the exact stored value, slightly below the
// tie, and gives 1.00. The pattern "0.00" first cuts to 15 significant digits, which restores a
// true 1.005, and then rounds away from zero to 1.01.
TEST(NumberFormat, DoubleStandardAndCustomPatterns) {
    // In custom patterns each comma straight after the last whole digit place divides by 1000, so
    // "0,,.0" turns 1234567 into 1.2. A percent sign multiplies by 100. Literals may stand between
    // digit places: "0-0" puts the last digit of 12345 after the dash and all the others before
    // it. A "#" shows no digit for zero, so a bare "#" can give empty text.
    const DoubleCase cases[] = {
        // Fixed: nearest to the exact value, exact ties to even.
        {3.14159, "F1", "3.1"},
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {-2.5, "F0", "-2"},
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {0.05, "F1", "0.1"},  // 0.05000…0277
        {0.15, "F1", "0.1"},  // 0.14999…94
        {1.005, "F2", "1.00"},  // 1.00499… exactly
        {0.0046, "F2", "0.00"},
        {0.0, "F", "0.00"},
        {-0.001, "F2", "-0.00"},
        {1e20, "F0", "100000000000000000000"},
        {-1234.5, "F3", "-1234.500"},
        // Grouped.
        {1234567.0, "N0", "1,234,567"},
        {-1234567.891, "N2", "-1,234,567.89"},
        {1234.5, "N0", "1,234"},
        {1235.5, "N0", "1,236"},
        {999.5, "N0", "1,000"},
        {0.0, "N0", "0"},
        {123.0, "N", "123.00"},
        // Percent.
        {0.5, "P0", "50 %"},
        {0.12345, "P1", "12.3 %"},
        {-0.25, "P", "-25.00 %"},
        {1234.5, "P0", "123,450 %"},
        // General.
        {1234.5, "G", "1234.5"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {1e16, "G", "10000000000000000"},
        {1e17, "G", "1E+17"},
        {1234.5, "G4", "1234"},
        {123456789.0, "G3", "1.23E+08"},
        {0.000123456, "G2", "0.00012"},
        {-0.0, "G", "-0"},
        // Custom: first 15 significant digits, then half away from zero.
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.##", "0.13"},
        {1.5, "0.##", "1.5"},
        {1.0, "0.##", "1"},
        {0.0, "0.##", "0"},
        {2.345, "0.##", "2.35"},
        {1.005, "0.00", "1.01"},
        {0.30000000000000004, "0.###############", "0.3"},
        {1.2345678901234567, "0.###############", "1.23456789012346"},
        {9.9999999999999995, "0.###############", "10"},
        {1234567890123445.0, "0", "1234567890123440"},  // the 15th digit is an exact tie: to even
        {0.5, "0.###", "0.5"},
        {0.0005, "0.###", "0.001"},
        {0.00049, "0.###", "0"},
        {-0.0001, "0.##", "-0"},
        {-0.0001, "#", ""},
        {0.0, "#", ""},
        {-7.25, "0.0", "-7.3"},
        {12.0, "0.00", "12.00"},
        {0.25, "#.##", ".25"},
        {5.0, "00", "05"},
        {123.4, "00", "123"},
        {1234567.891, "#,0", "1,234,568"},
        {999.0, "#,0", "999"},
        {1234567.0, "0,", "1235"},
        {1234567.0, "0,,.0", "1.2"},
        {12.34, "0.#%", "1234%"},
        {0.1234, "0.#%", "12.3%"},
        {5.0, "'#'0", "#5"},
        {5.0, "\\#0", "#5"},
        {5.0, "0 pts", "5 pts"},
        {42.0, "x0-0y", "x4-2y"},
        {12345.0, "0-0", "1234-5"},
        // Special values whatever the format.
        {std::nan(""), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "0.##", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "N0", "-Infinity"},
    };
    for (const auto& c : cases) {
        const auto text = TryFormatNumber(c.value, c.format);
        // ASSERT stops the test here, because the next line dereferences the optional and that is
        // only valid when it holds a value.
        ASSERT_TRUE(text.has_value()) << c.value << " " << c.format;
        EXPECT_EQ(*text, c.expected) << c.value << " " << c.format;
    }
}

struct IntegerCase {
    std::int64_t value;
    const char* format;
    const char* expected;
};

// An integer scaled down to nothing loses its sign: -1 with "0," is -0.001 and prints "0", whereas
// a small negative double prints "-0". The smallest 64-bit value is included because its magnitude
// does not fit the signed type, so plain negation would overflow.
TEST(NumberFormat, IntegersTakeEveryFormatWithoutNegativeZero) {
    const IntegerCase cases[] = {
        {5, "00", "05"},
        {-5, "00", "-05"},
        {0, "00", "00"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {0, "D", "0"},
        {42, "F1", "42.0"},
        {1234567, "N0", "1,234,567"},
        {12345, "G3", "1.23E+04"},
        {12345, "G", "12345"},
        {1234567, "#,0", "1,234,567"},
        {0, "#,0", "0"},
        {-3, "0.##", "-3"},
        {1499, "0,", "1"},
        {1500, "0,", "2"},
        {12355, "G4", "1.236E+04"},
        {-1, "0,", "0"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {std::numeric_limits<std::int64_t>::max(), "", "9223372036854775807"},
    };
    for (const auto& c : cases) {
        const auto text = TryFormatNumber(c.value, c.format);
        ASSERT_TRUE(text.has_value()) << c.value << " " << c.format;
        EXPECT_EQ(*text, c.expected) << c.value << " " << c.format;
    }
    // This value needs all 64 bits. It fits neither a signed 64-bit integer nor exactly a double,
    // so it must be formatted as unsigned.
    EXPECT_EQ(TryFormatNumber(std::numeric_limits<std::uint64_t>::max(), "D"), "18446744073709551615");
}

TEST(NumberFormat, FloatsUseTheirOwnDigits) {
    // Widening to double would show 0.100000001490116 at this precision. The custom pattern must
    // start from the float's own digits, while F9 on the next line does show the exact stored
    // value.
    EXPECT_EQ(TryFormatNumber(0.1f, "0.###############"), "0.1");
    EXPECT_EQ(TryFormatNumber(0.1f, "F9"), "0.100000001");
    EXPECT_EQ(TryFormatNumber(2.5f, "0.#"), "2.5");
    EXPECT_EQ(engine::ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(engine::ToInvariantString(16777216.0f), "16777216");
    EXPECT_EQ(engine::ToInvariantString(1e7f), "10000000");
    // By 1e9 a float has switched to an exponent, while a double is still written out in full at
    // 1e16.
    EXPECT_EQ(engine::ToInvariantString(1e9f), "1E+09");
}

TEST(NumberFormat, UnsupportedOrMalformedFormatsFail) {
    for (const char* format : {"F100", "X", "E2", "0;0", "0E0", "0.0e+0"}) {
        EXPECT_FALSE(TryFormatNumber(1.5, format).has_value()) << format;
    }
    // D is for integers only, with or without a digit count, and R is refused for an integer.
    EXPECT_FALSE(TryFormatNumber(1.5, "D").has_value());
    EXPECT_FALSE(TryFormatNumber(1.5f, "D2").has_value());
    EXPECT_FALSE(TryFormatNumber(std::int64_t{15}, "R").has_value());
    // An "E" that starts no exponent is a literal.
    EXPECT_EQ(TryFormatNumber(1.5, "0.0 EUR"), "1.5 EUR");
}

TEST(NumberFormat, InvariantStringIsShortestAndReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100.0, "100"},
        {-60.0, "-60"},
        {1e14, "100000000000000"},
        {1e16, "10000000000000000"},
        {1e21, "1E+21"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {-0.0, "-0"},
    };
    for (const auto& [value, expected] : cases) {
        const std::string text = engine::ToInvariantString(value);
        EXPECT_EQ(text, expected);
        const auto back = engine::TryParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
        // -0.0 compares equal to 0.0, so the value check above cannot notice a lost sign.
        EXPECT_EQ(std::signbit(*back), std::signbit(value)) << text;
    }
    // Includes the largest finite float and the smallest one above zero, where a digit too few
    // would read back as another value or none.
    for (const float value : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, 123.456f}) {
        const auto back = engine::TryParseFloat(engine::ToInvariantString(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value);
    }
}

struct RoundCase {
    double value;
    int digits;
    // The two expected results differ only when the scaled value lands exactly on a tie.
    double halfToEven;
    double halfUp;
};

TEST(Rounding, TiesGoToEvenOrAwayFromZero) {
    // The value is scaled by a power of ten before it is rounded, so what counts is the scaled
    // double. 2.675 becomes exactly 267.5 and gives 2.68, while 1.005 stays below 100.5 and gives
    // 1.0, unlike the "0.00" pattern above. RoundHalfUp moves ties away from zero, so -2.5 gives
    // -3. Doubles as large as 1e16 have no fraction and must come back unchanged.
    const RoundCase cases[] = {
        {2.5, 0, 2.0, 3.0},
        {3.5, 0, 4.0, 4.0},
        {-2.5, 0, -2.0, -3.0},
        {-3.5, 0, -4.0, -4.0},
        {2.4, 0, 2.0, 2.0},
        {-2.6, 0, -3.0, -3.0},
        {0.125, 2, 0.12, 0.13},
        {0.375, 2, 0.38, 0.38},
        {2.675, 2, 2.68, 2.68},  // 2.67499… times 100 rounds to the tie 267.5
        {1.005, 2, 1.0, 1.0},    // 1.00499… times 100 stays below 100.5
        {1234.5678, 2, 1234.57, 1234.57},
        {0.0, 3, 0.0, 0.0},
        {1.5, -1, 2.0, 2.0},   // digits clamp to 0
        {1e16 + 2, 0, 1e16 + 2, 1e16 + 2},
    };
    for (const auto& c : cases) {
        // Scaling up and back down can cost a last bit, which EXPECT_DOUBLE_EQ tolerates.
        EXPECT_DOUBLE_EQ(engine::RoundHalfToEven(c.value, c.digits), c.halfToEven) << c.value << " " << c.digits;
        EXPECT_DOUBLE_EQ(engine::RoundHalfUp(c.value, c.digits), c.halfUp) << c.value << " " << c.digits;
    }
    // NaN never equals itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(engine::RoundHalfToEven(std::nan(""), 2)));
    EXPECT_EQ(engine::RoundHalfUp(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

}  // namespace
