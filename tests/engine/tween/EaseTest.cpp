/*
 * Compares the easing curves with tabled values and checks how an overshoot or a custom function
 * changes them. EaseValue evaluates a plain Ease, while EaseCurve wraps an Ease, optionally with
 * an overshoot, or a callable. The ends of the built-in curves are compared exactly and the points
 * between them with a small tolerance, so a tween can rely on landing on its end value.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EaseValue;

// One curve with its expected values at a quarter, a half and three quarters of the way.
struct EaseCase {
    Ease ease;
    float quarter, half, threeQuarters;
};

// Reference values of the standard curves at 0.25, 0.5 and 0.75.
const EaseCase kCases[] = {
    {Ease::Linear, 0.250000f, 0.500000f, 0.750000f},
    {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},
    {Ease::InOutSine, 0.146447f, 0.500000f, 0.853553f},
    {Ease::InQuad, 0.062500f, 0.250000f, 0.562500f},
    {Ease::OutQuad, 0.437500f, 0.750000f, 0.937500f},
    {Ease::InOutQuad, 0.125000f, 0.500000f, 0.875000f},
    {Ease::InCubic, 0.015625f, 0.125000f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875000f, 0.984375f},
    {Ease::InOutCubic, 0.062500f, 0.500000f, 0.937500f},
    {Ease::InQuart, 0.003906f, 0.062500f, 0.316406f},
    {Ease::OutQuart, 0.683594f, 0.937500f, 0.996094f},
    {Ease::InOutQuart, 0.031250f, 0.500000f, 0.968750f},
    {Ease::InQuint, 0.000977f, 0.031250f, 0.237305f},
    {Ease::OutQuint, 0.762695f, 0.968750f, 0.999023f},
    {Ease::InOutQuint, 0.015625f, 0.500000f, 0.984375f},
    {Ease::InExpo, 0.005524f, 0.031250f, 0.176777f},
    {Ease::OutExpo, 0.823223f, 0.968750f, 0.994476f},
    {Ease::InOutExpo, 0.015625f, 0.500000f, 0.984375f},
    {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::InOutCirc, 0.066987f, 0.500000f, 0.933013f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
    {Ease::InOutBack, -0.099682f, 0.500000f, 1.099682f},
    {Ease::InElastic, -0.005524f, -0.015625f, 0.088388f},
    {Ease::OutElastic, 0.911612f, 1.015625f, 1.005524f},
    {Ease::InOutElastic, 0.011969f, 0.500000f, 0.988031f},
    {Ease::InBounce, 0.027344f, 0.234375f, 0.527344f},
    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, 0.117188f, 0.500000f, 0.882812f},
};

TEST(Ease, CurvesMatchTheStandardFormulasAndEndExactlyOnZeroAndOne) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Exact equality matters here because some formulas miss their ends: InExpo as 2^(10t -
        // 10) would give about 0.001 at 0.
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        // The tolerance covers the six decimals of the table and float rounding.
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 2e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.threeQuarters, 2e-6f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, BackCurvesSwingByTheOvershootTheyAreGiven) {
    // Overshoot 1.35: OutBack peaks about 6.6 % past the end instead of 10 %.
    const EaseCase kOvershoot135[] = {
        {Ease::InBack, -0.047656f, -0.043750f, 0.232031f},
        {Ease::OutBack, 0.767969f, 1.043750f, 1.047656f},
        {Ease::InOutBack, -0.066172f, 0.500000f, 1.066172f},
    };
    for (const EaseCase& c : kOvershoot135) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        const engine::EaseCurve curve(c.ease, 1.35f);
        EXPECT_NEAR(curve.Evaluate(0.25f), c.quarter, 2e-6f);
        EXPECT_NEAR(curve.Evaluate(0.5f), c.half, 2e-6f);
        EXPECT_NEAR(curve.Evaluate(0.75f), c.threeQuarters, 2e-6f);
        EXPECT_EQ(curve.Evaluate(1), 1.0f);
    }
    // Other curves ignore it; an Ease alone keeps the standard overshoot.
    EXPECT_EQ(engine::EaseCurve(Ease::OutQuad, 1.35f).Evaluate(0.5f), EaseValue(Ease::OutQuad, 0.5f));
    EXPECT_NEAR(engine::EaseCurve(Ease::OutBack).Evaluate(0.5f), 1.087697f, 2e-6f);
}

// A custom function is not bent to end on 1: this one gives 0.5 * 0.5 * 4 = 1 in the middle and 0
// at the end, and both come back unchanged.
TEST(Ease, CustomCurveIsCalledAsItStands) {
    const engine::EaseCurve curve([](float t) { return t * (1 - t) * 4; });  // up and back down
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::EaseCurve(Ease::InQuad).Evaluate(0.5f), 0.25f);
}

}  // namespace
