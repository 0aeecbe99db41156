#pragma once
// The compact text of large numbers everywhere the player reads one: at most three integer digits and two
// decimals, floored, then a letter suffix per power of a thousand (a = thousand, b = million, … z, aa, ab …).
// Invariant culture: a full stop before decimals, no grouping.

#include <cstdint>
#include <string>

#include "core/numbers/BigNumber.h"

namespace quorbit {

class HudNumberFormatter {
public:
    HudNumberFormatter() = delete;

    // "0" for zero.
    static std::string Compact(const BigNumber& value);
    // "0" for a non-finite value; the sign is kept in front of the floored magnitude.
    static std::string Compact(double value);
    static std::string Compact(float value);
    static std::string Compact(std::int64_t value);
    static std::string Compact(std::int32_t value);

    // floor(value × scale + max(1, |value × scale|) × 1e-12) / scale: a value a few units of the last place
    // below a whole step still floors to that step.
    static double FloorWithPrecisionTolerance(double value, double scale);
    // Empty for 0 and below, else AlphabeticSuffix(unitIndex - 1).
    static std::string UnitSuffix(std::int32_t unitIndex);
    // Bijective base 26 over a … z: 0 gives "a", 25 "z", 26 "aa", 701 "zz", 702 "aaa".
    static std::string AlphabeticSuffix(std::int32_t index);
};

}  // namespace quorbit
