/*
 * Rounds doubles to decimals by scaling with a power of ten, applying the tie rule that each
 * public function passes as a lambda, and scaling back.
 */
#include "engine/text/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Doubles from 2^53 (about 9.007e15) upwards are whole numbers, so nothing at or above this limit
// has a fraction to round.
constexpr double kNoFractionLimit = 1e16;

constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

template <class RoundFn>
double RoundScaled(double value, int digits, RoundFn round) {
    if (!std::isfinite(value) || std::fabs(value) >= kNoFractionLimit) return value;
    const double power = kPowers[static_cast<std::size_t>(std::clamp(digits, 0, 15))];
    return round(value * power) / power;
}

}  // namespace

double RoundHalfToEven(double value, int digits) {
    return RoundScaled(value, digits, [](double x) {
        const double lower = std::floor(x);
        const double diff = x - lower;
        if (diff > 0.5) return lower + 1;
        if (diff < 0.5) return lower;
        // For -2.5 the floor is -3 and fmod gives -1, so the result is -3 + 1 = -2.
        return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    });
}

double RoundHalfUp(double value, int digits) {
    return RoundScaled(value, digits, [](double x) {
        const double whole = std::trunc(x);
        return std::fabs(x - whole) >= 0.5 ? whole + (x < 0 ? -1.0 : 1.0) : whole;
    });
}

}  // namespace engine
