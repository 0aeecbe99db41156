#pragma once
// Exact base-10 number of design tables: a 96-bit coefficient, a sign and 0 to 28 decimal places.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbit {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;

    // Float-style text (white space, sign, point, exponent), invariant culture. Digits beyond 28 places
    // round to nearest, ties to even; magnitudes from 2^96 upward give none.
    static std::optional<Decimal> TryParse(std::string_view text);

    bool IsZero() const { return low_ == 0 && high_ == 0; }
    bool IsNegative() const { return negative_ && !IsZero(); }
    int Scale() const { return scale_; }
    // Number of decimal digits of the coefficient (0 for zero).
    int DigitCount() const;
    // The same coefficient with another number of decimal places (0 to 28).
    Decimal WithScale(int scale) const;
    // Coefficient over 10^scale in double arithmetic, the way the decimal type converts.
    double ToDouble() const;

private:
    uint64_t low_ = 0;
    uint32_t high_ = 0;
    int scale_ = 0;
    bool negative_ = false;
};

}  // namespace quorbit
