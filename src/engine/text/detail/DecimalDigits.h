#pragma once
// A number as a run of decimal digits, the common ground of every numeric format: the value is
// 0.d1d2d3… × 10^scale, with no leading or trailing zero digits; zero has no digits.

#include <cstdint>
#include <string>

#include "engine/math/Decimal.h"

namespace engine::detail {

struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;
    // Integers have no negative zero; a double that rounds to zero keeps its sign.
    bool floating = false;

    bool IsZero() const { return digits.empty(); }
};

DecimalDigits DigitsOf(std::int64_t value);
DecimalDigits DigitsOf(std::uint64_t value);
DecimalDigits DigitsOf(const Decimal& value);
// The exact decimal expansion of a finite double (every double has a finite one).
DecimalDigits ExactDigitsOf(double value);
// The shortest digits that read back as the same double, or float.
DecimalDigits ShortestDigitsOf(double value);
DecimalDigits ShortestDigitsOf(float value);

enum class Tie { AwayFromZero, ToEven };

// Keeps `count` digits (may be zero or negative), rounding to the nearest; a tie on the digits held
// goes away from zero or to the even digit.
void RoundDigits(DecimalDigits& number, int count, Tie tie = Tie::AwayFromZero);

}  // namespace engine::detail
