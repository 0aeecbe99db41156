/*
 * Pins down construction, arithmetic, ordering, hashing and text of BigNumber, a decimal number
 * held as a double mantissa and a 32-bit exponent. A nonzero value is kept with its mantissa from
 * 1 up to 10, and zero has the single form {0, 0}, which also stands in for negative and NaN
 * input. Tables of cases feed ExpectExactly where both parts must match to the last bit; Equals
 * and EXPECT_NEAR serve where rounding is allowed for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/numbers/BigNumber.h"

namespace quorbit {
namespace {

struct Pair {
    double mantissa;
    int32_t exponent;
};

// Compares the parts with plain ==, so no rounding drift passes. A mantissa of -0.0 would still
// match an expected 0.
void ExpectExactly(const BigNumber& value, Pair expected) {
    EXPECT_EQ(value.Mantissa(), expected.mantissa);
    EXPECT_EQ(value.Exponent(), expected.exponent);
}

BigNumber N(double mantissa, int32_t exponent) { return BigNumber(mantissa, exponent); }

TEST(BigNumber, ConstructionNormalisesOrGivesZero) {
    // Normalising moves powers of ten into the exponent: 1250e0 becomes 1.25e3 and 0.05e2 becomes
    // 5e0. A zero mantissa drops its exponent, so 0e7 ends as {0, 0}.
    struct Case {
        double mantissa;
        int32_t exponent;
        Pair expected;
    } cases[] = {
        {1250, 0, {1.25, 3}},
        {0.05, 2, {5, 0}},
        {0, 7, {0, 0}},
        {-0.0, 3, {0, 0}},
        {-2, 3, {0, 0}},
        {std::nan(""), 1, {0, 0}},
        {std::numeric_limits<double>::infinity(), 1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mantissa);
        ExpectExactly(BigNumber(c.mantissa, c.exponent), c.expected);
    }
    ExpectExactly(BigNumber::Zero, {0, 0});
    ExpectExactly(BigNumber::One, {1, 0});
    EXPECT_TRUE(BigNumber().IsZero());
}

TEST(BigNumber, ExponentPastTheRangeSaturatesInsteadOfWrapping) {
    BigNumber top(9.5, std::numeric_limits<int32_t>::max());
    // 9.5 + 9.5 is 19, which would normalise to 1.9 with an exponent one past the int32 maximum.
    // The sum instead keeps the top exponent with a mantissa just under 10, so adding never makes
    // a number smaller.
    BigNumber sum = top + top;
    EXPECT_EQ(sum.Exponent(), std::numeric_limits<int32_t>::max());
    EXPECT_GT(sum.Mantissa(), 9.99);
    EXPECT_GE(sum, top);
    EXPECT_EQ((top * 100.0).Exponent(), std::numeric_limits<int32_t>::max());
    // 0.5 needs its exponent lowered by one to normalise, which the int32 minimum does not allow,
    // so the value falls to zero.
    EXPECT_TRUE(BigNumber(0.5, std::numeric_limits<int32_t>::min()).IsZero());
}

TEST(BigNumber, FromDoubleAndFromLog10) {
    ExpectExactly(BigNumber::FromDouble(1000), {1, 3});
    ExpectExactly(BigNumber::FromDouble(0.5), {5, -1});
    ExpectExactly(BigNumber::FromLong(1234567), {1.234567, 6});
    EXPECT_TRUE(BigNumber::FromDouble(0).IsZero());
    EXPECT_TRUE(BigNumber::FromDouble(-5).IsZero());
    EXPECT_TRUE(BigNumber::FromDouble(std::nan("")).IsZero());
    EXPECT_TRUE(BigNumber::FromLong(-3).IsZero());
    // Neighbouring doubles this small lie about 5e-324 apart, roughly a ten-thousandth of the
    // value, so only the exponent can be checked exactly.
    BigNumber subnormal = BigNumber::FromDouble(5e-320);
    EXPECT_EQ(subnormal.Exponent(), -320);
    EXPECT_NEAR(subnormal.Mantissa(), 5, 1e-3);

    // An infinite logarithm is capped at exponent 2147483646, one below the int32 maximum, while
    // the far negative end and NaN give zero.
    ExpectExactly(BigNumber::FromLog10(std::numeric_limits<double>::infinity()), {1, 2147483646});
    EXPECT_TRUE(BigNumber::FromLog10(-2147483647.0).IsZero());
    EXPECT_TRUE(BigNumber::FromLog10(-std::numeric_limits<double>::infinity()).IsZero());
    EXPECT_TRUE(BigNumber::FromLog10(std::nan("")).IsZero());
    ExpectExactly(BigNumber::FromLog10(3), {1, 3});
    // -1.5 splits into the whole part -2 and the fraction 0.5, giving about 3.162e-2. Rounding
    // down rather than toward zero is what keeps the mantissa at 1 or more.
    EXPECT_TRUE(BigNumber::FromLog10(-1.5).Equals(N(std::pow(10.0, 0.5), -2)));
}

TEST(BigNumber, AdditionAndSubtraction) {
    // The smaller number is scaled by the exponent gap: 1e4 adds 1e-15 to the mantissa of 1e19. At
    // a gap of 16 it is dropped, as 1e-16 could not change a mantissa of 1 anyway. The far-apart
    // case has a gap of 4000000000, which does not fit an int32, so the gap must not be taken in
    // 32 bits. Subtraction stops at zero, and 1e3 - 5e2 leaves 0.5e3, which normalises to 5e2.
    struct Case {
        const char* name;
        BigNumber result;
        Pair expected;
    } cases[] = {
        {"zero plus x", BigNumber::Zero + N(4.2, 7), {4.2, 7}},
        {"x plus zero", N(4.2, 7) + BigNumber::Zero, {4.2, 7}},
        {"carry normalises", N(9.5, 0) + N(5, -1), {1, 1}},
        {"15 apart still added", N(1, 19) + N(1, 4), {1.000000000000001, 19}},
        {"16 apart dropped", N(1, 20) + N(1, 4), {1, 20}},
        {"smaller first", N(1, 4) + N(1, 20), {1, 20}},
        {"far-apart exponents", N(1, 2000000000) + N(1, -2000000000), {1, 2000000000}},
        {"x minus x", N(3, 5) - N(3, 5), {0, 0}},
        {"never negative", N(1, 3) - N(2, 3), {0, 0}},
        {"minus zero", N(2, 3) - BigNumber::Zero, {2, 3}},
        {"zero minus x", BigNumber::Zero - N(2, 3), {0, 0}},
        {"16 apart unchanged", N(1, 20) - N(1, 4), {1, 20}},
        {"borrow normalises", N(1, 3) - N(5, 2), {5, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectExactly(c.result, c.expected);
    }
}

TEST(BigNumber, Multiplication) {
    EXPECT_TRUE((N(2, 3) * N(3, 4)).Equals(N(6, 7)));
    EXPECT_EQ((N(2, 3) * N(3, 4)).Exponent(), 7);
    EXPECT_TRUE((N(5, 0) * N(2, 0)).Equals(N(1, 1)));
    EXPECT_TRUE((N(4, -3) * N(5, 1)).Equals(N(2, -1)));
    EXPECT_TRUE((BigNumber::Zero * N(5, 5)).IsZero());
    EXPECT_TRUE((N(5, 5) * BigNumber::Zero).IsZero());
    // The exponents add up to 4000000000, so the product takes the same cap as FromLog10 instead
    // of wrapping to a negative exponent. The mirrored case below underflows to zero.
    ExpectExactly(N(9, 2000000000) * N(9, 2000000000), {1, 2147483646});
    EXPECT_TRUE((N(1, -2000000000) * N(1, -2000000000)).IsZero());

    ExpectExactly(N(2.5, 3) * 4.0, {1, 4});
    ExpectExactly(N(2.5, 3) * 0.1, {2.5, 2});
    // A plain double factor that is zero, negative, NaN or infinite gives zero; infinity does not
    // saturate.
    for (double factor : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(factor);
        EXPECT_TRUE((N(2.5, 3) * factor).IsZero());
    }
    EXPECT_TRUE((BigNumber::Zero * 3.0).IsZero());
    // Multiplying the mantissa directly would give 9e308, past the largest double of about
    // 1.8e308, so the factor has to be split into mantissa and exponent first.
    BigNumber huge = N(9, 2) * 1e308;
    EXPECT_EQ(huge.Exponent(), 310);
    EXPECT_NEAR(huge.Mantissa(), 9, 1e-12);
}

TEST(BigNumber, CompareToIsExactAndEqualsIsTolerant) {
    EXPECT_EQ(BigNumber::Zero.CompareTo(BigNumber()), 0);
    // Zero stores exponent 0, which is greater than -300, so comparing exponents alone would rank
    // it above 1e-300. Zero has to be handled before the exponents are compared.
    EXPECT_EQ(BigNumber::Zero.CompareTo(N(1, -300)), -1);
    EXPECT_EQ(N(1, -300).CompareTo(BigNumber::Zero), 1);
    EXPECT_EQ(N(2, 3).CompareTo(N(3, 3)), -1);
    EXPECT_EQ(N(9, 3).CompareTo(N(1, 4)), -1);
    EXPECT_EQ(N(1, -2).CompareTo(N(9, -3)), 1);
    EXPECT_TRUE(N(2, 3) >= N(2, 3));
    EXPECT_TRUE(N(2, 3) <= N(2, 3));
    EXPECT_FALSE(N(2, 3) > N(2, 3));
    EXPECT_TRUE(N(1, 4) > N(9.99, 3));
    EXPECT_TRUE(N(1, 4) < N(1.0001, 4));

    // The mantissas differ by 5e-13, which Equals forgives but CompareTo does not, so Equals
    // answering true does not mean CompareTo answers 0. A difference of 2e-12 is already too much
    // for Equals.
    BigNumber a(5, 4);
    BigNumber b(5 + 5e-13, 4);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_FALSE(a.Equals(N(5, 5)));
    EXPECT_FALSE(a.Equals(N(5 + 2e-12, 4)));
}

TEST(BigNumber, HashOfTheMantissaBitsAndExponent) {
    EXPECT_EQ(BigNumber::Zero.GetHashCode(), 0);
    // 1.0 is 0x3FF0000000000000: h = 0x3FF00000, (h * 397) ^ 3 in wrapping 32-bit arithmetic.
    EXPECT_EQ(N(1, 3).GetHashCode(), static_cast<int32_t>((0x3FF00000u * 397u) ^ 3u));
    EXPECT_EQ(N(2.5, 9).GetHashCode(), N(2.5, 9).GetHashCode());
}

TEST(BigNumber, Ratio01) {
    // The ratio is held between 0 and 1, so 1e4 / 9e3 reads as 1. A zero denominator counts as
    // full, even for 0 / 0. A gap of seven exponents still gives 1e-7, while a gap of nine gives a
    // flat 0.
    struct Case {
        BigNumber numerator;
        BigNumber denominator;
        float expected;
    } cases[] = {
        {N(5, 2), N(1, 3), 0.5f},
        {N(2, 3), N(1, 3), 1.0f},
        {N(1, 4), N(9, 3), 1.0f},
        {N(1, 0), N(1, 9), 0.0f},
        {N(1, 0), N(1, 7), 1e-7f},
        {N(7, 3), BigNumber::Zero, 1.0f},
        {BigNumber::Zero, BigNumber::Zero, 1.0f},
        {BigNumber::Zero, N(1, 3), 0.0f},
        {N(1, -2000000000), N(1, 2000000000), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numerator.ToString() + " / " + c.denominator.ToString());
        EXPECT_FLOAT_EQ(c.numerator.Ratio01(c.denominator), c.expected);
    }
}

TEST(BigNumber, ToLongClamped) {
    // Values past the int64 maximum, about 9.22e18, clamp to it. Fractions are cut off, so 2.5
    // gives 2, yet 2.9999999999999996 gives 3: a value a rounding error below a whole number must
    // not lose a full unit.
    struct Case {
        BigNumber value;
        int64_t expected;
    } cases[] = {
        {BigNumber::Zero, 0},
        {N(1, 19), std::numeric_limits<int64_t>::max()},
        {N(9.3, 18), std::numeric_limits<int64_t>::max()},
        {N(1.5, -1), 0},
        {N(2.9999999999999996, 0), 3},
        {N(1.234567, 6), 1234567},
        {N(2.5, 0), 2},
        {N(6, 7) * 1.0, 60000000},
        {N(2, 3) * N(3, 4), 60000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.ToLongClamped(), c.expected);
    }
}

TEST(BigNumber, TextForm) {
    // The mantissa is written with at most fifteen significant digits and no trailing zeros, which
    // is why 1e19 + 1e4 prints as 1e19 although its stored mantissa is 1.000000000000001.
    struct Case {
        BigNumber value;
        const char* text;
    } cases[] = {
        {BigNumber::Zero, "0"},
        {BigNumber::One, "1e0"},
        {BigNumber::FromLong(1234567), "1.234567e6"},
        {BigNumber::FromDouble(0.5), "5e-1"},
        {N(1.5, 300), "1.5e300"},
        {N(2, 3) * N(3, 4), "6e7"},
        {N(1, 19) + N(1, 4), "1e19"},
        {N(1.23456789012345678, 2), "1.23456789012346e2"},
        // Exactly halfway at the sixteenth digit: midpoints go away from zero.
        {N(1.000030517578125, 0), "1.00003051757813e0"},
        // A sixteen-digit mantissa that rounds up to 10 keeps its exponent; the text still reads back.
        {N(9.999999999999998, 5), "10e5"},
        {N(9.99999999999999, 5), "9.99999999999999e5"},
        {N(1, -2147483647 - 1), "1e-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(BigNumber, TextFormRoundTrips) {
    for (BigNumber value : {N(1.5, 300), N(9.87654321012345, -42), N(3, 0), BigNumber::FromLog10(1e9 + 0.3),
                            N(1.00000000000001, 15), BigNumber::Zero}) {
        SCOPED_TRACE(value.ToString());
        BigNumber back;
        EXPECT_TRUE(BigNumber::TryParse(value.ToString(), back));
        // Equals is used because the text keeps only fifteen digits and may differ from the value
        // in the last bits.
        EXPECT_TRUE(back.Equals(value));
    }
}

TEST(BigNumber, TryParse) {
    // Plain and exponent forms follow different rules: "-5" is accepted and becomes zero while
    // "-5e3" is refused, and "0" is accepted while "0e0" is refused. An exponent too large to hold
    // is accepted but reads as zero.
    struct Case {
        const char* text;
        bool ok;
        Pair expected;
    } cases[] = {
        {"1,234", true, {1.234, 3}},
        {"  42  ", true, {4.2, 1}},
        {"0", true, {0, 0}},
        {"000", true, {0, 0}},
        {"0e0", false, {0, 0}},
        {"-5", true, {0, 0}},
        {"-5e3", false, {0, 0}},
        {"12.5", true, {1.25, 1}},
        {"0.05", true, {5, -2}},
        {"1.5E3", true, {1.5, 3}},
        {"1.5e-3", true, {1.5, -3}},
        {" 2.5 e 4", true, {2.5, 4}},
        {"25e4", true, {2.5, 5}},
        {"10e5", true, {1, 6}},
        {"e5", false, {0, 0}},
        {"abc", false, {0, 0}},
        {"", false, {0, 0}},
        {"   ", false, {0, 0}},
        {"1e", false, {0, 0}},
        {"1e99999999999", true, {0, 0}},
        {"007", true, {7, 0}},
        {"12345678901234567890", true, {1.234567890123456, 19}},
        {"99999999999999999", true, {1, 17}},
        {"+7", true, {7, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 3e3 shows that a refused text still overwrites the output with zero
        // instead of leaving the old value.
        BigNumber number(3, 3);
        EXPECT_EQ(BigNumber::TryParse(c.text, number), c.ok);
        ExpectExactly(number, c.expected);
        ExpectExactly(BigNumber::Parse(c.text), c.expected);
    }
    // Beyond the exact decimal range the text still reads, as a double.
    BigNumber huge;
    // The text has 30 integer digits, one more than the largest value Decimal reads.
    EXPECT_TRUE(BigNumber::TryParse("123456789012345678901234567890.5", huge));
    EXPECT_TRUE(huge.Equals(N(1.2345678901234568, 29)));
}

}  // namespace
}  // namespace quorbit
