/*
 * Computes eased progress from linear progress with closed formulas. EaseValue is the entry point:
 * it settles both ends itself and passes only values strictly between 0 and 1 to Evaluate, which
 * picks the formula in double precision. The power curves share In, Out and InOut, and the bounce
 * curves are all built from OutBounce. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
// Penner's scaling, so that each half of InOutBack swings about as far as InBack and OutBack.
constexpr double kInOutBackScale = 1.525;

// Four parabolas of the same steepness, each shifted in time and raised. As n equals d squared,
// the first reaches 1 at t = 1/d, and the others start from 1 there, dip to 0.75, 0.9375 and
// 0.984375, and return to 1.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double In(double t, int power) { return std::pow(t, power); }
double Out(double t, int power) { return 1 - std::pow(1 - t, power); }
// Two half-size curves that meet at 0.5: with power 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
double InOut(double t, int power) {
    return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

double Evaluate(Ease ease, double t, double back) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return In(t, 2);
        case Ease::OutQuad: return Out(t, 2);
        case Ease::InOutQuad: return InOut(t, 2);
        case Ease::InCubic: return In(t, 3);
        case Ease::OutCubic: return Out(t, 3);
        case Ease::InOutCubic: return InOut(t, 3);
        case Ease::InQuart: return In(t, 4);
        case Ease::OutQuart: return Out(t, 4);
        case Ease::InOutQuart: return InOut(t, 4);
        case Ease::InQuint: return In(t, 5);
        case Ease::OutQuint: return Out(t, 5);
        case Ease::InOutQuint: return InOut(t, 5);
        // At t = 0 this would give 2^-10, about 0.001, and not 0; the pinned ends in EaseValue
        // hide that step.
        case Ease::InExpo: return std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        // Negative while t is below back / (back + 1), about 0.63 for 1.70158; this is the swing
        // below the start.
        case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: return 1 + (back + 1) * std::pow(t - 1, 3) + back * std::pow(t - 1, 2);
        case Ease::InOutBack: {
            const double s = back * kInOutBackScale;
            return t < 0.5 ? std::pow(2 * t, 2) * ((s + 1) * 2 * t - s) / 2
                           : (std::pow(2 * t - 2, 2) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
        }
        // A sine with a period of 0.3 under an exponential envelope. The 10.75 shifts the phase so
        // that t = 1 gives exactly one full swing, -1 × -1 = 1.
        case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
        case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            const double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : std::pow(2, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half plays a whole bounce at double speed and half height, the first one mirrored.
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is none of the enumerators; it reads as linear.
    return t;
}

}  // namespace

// The first test is written as a negation so that NaN also gives 0. Results between the ends are
// not clamped, since Back and Elastic curves leave the range from 0 to 1.
float EaseValue(Ease ease, float t, float overshoot) {
    // The ends are pinned so that a finished tween lands exactly on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Evaluate(ease, t, overshoot));
}

}  // namespace engine
