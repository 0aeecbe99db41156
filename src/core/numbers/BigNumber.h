#pragma once
// Non-negative large number: a decimal mantissa in [1, 10) times a power of ten, or zero as (0, 0).
// Immutable; NaN, infinite and negative results become zero, so no operation fails for numeric reasons.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbit {

class BigNumber {
public:
    // Tolerance of Equals on mantissas of the same exponent.
    static constexpr double MinComparableMantissa = 1e-12;
    static const BigNumber Zero;
    static const BigNumber One;

    constexpr BigNumber() = default;
    // Normalised value of mantissa × 10^exponent; zero for a NaN, infinite or non-positive mantissa.
    // An exponent pushed past the 32-bit range saturates: above gives the largest value, below gives zero.
    BigNumber(double mantissa, int32_t exponent);

    static BigNumber FromLong(int64_t value);
    // Zero for NaN, infinity and values ≤ 0.
    static BigNumber FromDouble(double value);
    // 10^logarithm; zero at or below -2147483647, and the logarithm is capped at 2147483646.
    static BigNumber FromLog10(double logarithm);
    // The text form and plain numbers (commas dropped); zero when unreadable.
    static BigNumber Parse(std::string_view value);
    // False for unreadable text; number is zero then.
    static bool TryParse(std::string_view value, BigNumber& number);

    double Mantissa() const { return mantissa_; }
    int32_t Exponent() const { return exponent_; }
    bool IsZero() const { return mantissa_ == 0; }

    // this / denominator clamped to [0, 1]; 1 for a zero denominator.
    float Ratio01(const BigNumber& denominator) const;
    // Whole part as a 64-bit integer, saturating at its largest value, tolerant of a hair below an integer.
    int64_t ToLongClamped() const;
    // "0", or mantissa to 15 significant digits then "e" and the exponent, e.g. "1.234567e6", "5e-1".
    std::string ToString() const;

    // -1, 0 or 1; exact on mantissas.
    int CompareTo(const BigNumber& other) const;
    // Same exponent and mantissas within MinComparableMantissa.
    bool Equals(const BigNumber& other) const;
    int32_t GetHashCode() const;

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    // Floored at zero.
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    // Through base-10 logarithms: relative error near 1e-15.
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    // Zero for a NaN, infinite or non-positive multiplier.
    friend BigNumber operator*(const BigNumber& a, double multiplier);

    friend bool operator<(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) < 0; }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) > 0; }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) >= 0; }

private:
    struct Raw {};
    constexpr BigNumber(Raw, double mantissa, int32_t exponent) : mantissa_(mantissa), exponent_(exponent) {}
    // Normalised pair for mantissa × 10^exponent with the exponent in 64 bits, saturated as the constructor says.
    static BigNumber Normalize(double mantissa, int64_t exponent);
    static bool TryParseDigits(std::string_view text, BigNumber& number);

    double mantissa_ = 0;
    int32_t exponent_ = 0;
};

inline constexpr BigNumber BigNumber::Zero{};
inline constexpr BigNumber BigNumber::One{Raw{}, 1.0, 0};

}  // namespace quorbit
