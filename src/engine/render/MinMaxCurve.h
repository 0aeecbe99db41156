#pragma once
// A particle value as the particle modules take it: a constant, a curve over the particle's life
// times a multiplier, random between two curves, or random between two constants.

#include "engine/math/AnimationCurve.h"

namespace engine {

enum class ParticleCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
    ParticleCurveMode mode = ParticleCurveMode::Constant;
    // Constant uses constantMax; TwoConstants both.
    float constantMin = 0;
    float constantMax = 0;
    // Curve uses curveMax; TwoCurves both.
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1;

    static MinMaxCurve Constant(float value) { return {.constantMin = value, .constantMax = value}; }
    static MinMaxCurve TwoConstants(float min, float max) {
        return {.mode = ParticleCurveMode::TwoConstants, .constantMin = min, .constantMax = max};
    }
    static MinMaxCurve Curve(float multiplier, AnimationCurve curve) {
        return {.mode = ParticleCurveMode::Curve, .curveMax = std::move(curve), .curveMultiplier = multiplier};
    }
    static MinMaxCurve TwoCurves(float multiplier, AnimationCurve min, AnimationCurve max) {
        return {.mode = ParticleCurveMode::TwoCurves,
                .curveMin = std::move(min),
                .curveMax = std::move(max),
                .curveMultiplier = multiplier};
    }

    bool operator==(const MinMaxCurve&) const = default;
};

}  // namespace engine
