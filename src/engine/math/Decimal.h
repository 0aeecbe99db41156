#pragma once
// An exact base-10 number: a coefficient of up to 28 decimal digits times 10^-scale, scale 0–28. Prices
// and other money amounts use it, so 0.1 × 3 is 0.3 and not a binary neighbour of it. The scale is kept
// as written ("0.990" stays three decimals) and shows in ToString; comparison is by value (1.0 == 1).

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class Decimal {
public:
    static constexpr int MaxDigits = 28;
    static constexpr int MaxScale = 28;

    // Zero.
    constexpr Decimal() = default;
    // coefficient × 10^-scale: Decimal(499, 2) is 4.99. Throws std::out_of_range for a scale outside 0–28.
    explicit Decimal(std::int64_t coefficient, int scale = 0);

    // The float rounded to 7 significant digits, without trailing zeros (4.99f gives 4.99); values below
    // 10^-28 give 0. Throws std::overflow_error for NaN, infinities and magnitudes beyond 28 digits.
    static Decimal FromFloat(float value);

    // The exact product while it fits 28 digits and scale 28, else rounded (ties to even) to fewer
    // decimals. Throws std::overflow_error when even the integer part needs more than 28 digits.
    Decimal operator*(const Decimal& other) const;

    bool IsNegative() const { return negative_; }
    int Scale() const { return scale_; }
    // The coefficient's decimal digits without sign, "0" for zero; ToString places the point in them.
    std::string CoefficientDigits() const;
    // Invariant text with the scale's decimals: "4.99", "-0.990", "12".
    std::string ToString() const;

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

private:
    __extension__ using Coefficient = unsigned __int128;

    Decimal(bool negative, Coefficient coefficient, int scale);
    // From a digit text of at most 28 digits.
    static Decimal FromDigits(bool negative, const std::string& digits, int scale);
    // Negative, zero or positive as a is below, equal to or above b.
    static int Compare(const Decimal& a, const Decimal& b);

    bool negative_ = false;
    int scale_ = 0;
    Coefficient coefficient_ = 0;
};

}  // namespace engine
