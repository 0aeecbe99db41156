#pragma once
// An exact base-10 number: a coefficient below 2^96 (every number of 28 digits, some of 29) times
// 10^-scale, scale 0–28. Prices and design values use it, so 0.1 × 3 is 0.3 and not a binary neighbour of
// it. The scale is kept as written ("0.990" stays three decimals) and shows in ToString; comparison is by
// value (1.0 == 1). Results that need more digits round to nearest, ties to even, by dropping decimals.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    // Zero.
    constexpr Decimal() = default;
    // coefficient × 10^-scale: Decimal(499, 2) is 4.99. Throws std::out_of_range for a scale outside 0–28.
    explicit Decimal(std::int64_t coefficient, int scale = 0);

    // The float rounded to 7 significant digits, without trailing zeros (4.99f gives 4.99); values below
    // 10^-28 give 0. Throws std::overflow_error for NaN, infinities and magnitudes from 2^96 upward.
    static Decimal FromFloat(float value);
    // Float-style invariant text (surrounding white space, sign, point, exponent; no separators), the
    // scale as written. Digits beyond 28 decimals round; none when unreadable or from 2^96 upward.
    static std::optional<Decimal> TryParse(std::string_view text);

    // The exact product while it fits, else rounded to fewer decimals. Throws std::overflow_error when
    // even the integer part reaches 2^96.
    Decimal operator*(const Decimal& other) const;
    // The exact sum at the larger scale while it fits, else rounded to fewer decimals. Throws
    // std::overflow_error when even the integer part reaches 2^96.
    Decimal operator+(const Decimal& other) const;
    // The largest integer not above the value, at scale 0.
    Decimal Floor() const;

    bool IsZero() const { return coefficient_ == 0; }
    // False for zero, whatever its sign was written as.
    bool IsNegative() const { return negative_; }
    int Scale() const { return scale_; }
    // Number of decimal digits of the coefficient (0 for zero).
    int DigitCount() const;
    // The same coefficient with another scale (WithScale(0) of 4.99 is 499). Throws std::out_of_range
    // for a scale outside 0–28.
    Decimal WithScale(int scale) const;
    // Coefficient over 10^scale in double arithmetic, as the 96-bit decimal converts: the coefficient's
    // two 64-bit halves are added as doubles, then divided once.
    double ToDouble() const;
    // The coefficient's decimal digits without sign, "0" for zero; ToString places the point in them.
    std::string CoefficientDigits() const;
    // Invariant text with the scale's decimals: "4.99", "-0.990", "12".
    std::string ToString() const;

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

private:
    __extension__ using Coefficient = unsigned __int128;

    Decimal(bool negative, Coefficient coefficient, int scale);
    // digits × 10^-scale (scale may exceed 28 or be negative), rounded once to the fewest decimals
    // dropped that make it fit; none when even scale 0 does not.
    static std::optional<Decimal> FromDigits(bool negative, std::string digits, long long scale);
    // Negative, zero or positive as a is below, equal to or above b.
    static int Compare(const Decimal& a, const Decimal& b);

    bool negative_ = false;
    int scale_ = 0;
    Coefficient coefficient_ = 0;
};

}  // namespace engine
