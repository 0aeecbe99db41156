// The intro's curves per style and the poses of its phases.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modes/weeklyboss/WeeklyBossIntroEasing.h"

namespace quorbit {
namespace {

namespace E = WeeklyBossIntroEasing;
using S = WeeklyBossIntroStyle;

// Poses are products and sums of floats, so they are compared within a tolerance. Rotation gets a
// looser one because its values run to tens of degrees while the others stay small.
void ExpectPose(const WeeklyBossIntroPose& actual, const WeeklyBossIntroPose& expected) {
    EXPECT_NEAR(actual.Alpha, expected.Alpha, 1e-5f);
    EXPECT_NEAR(actual.Scale.x, expected.Scale.x, 1e-5f);
    EXPECT_NEAR(actual.Scale.y, expected.Scale.y, 1e-5f);
    EXPECT_NEAR(actual.Offset.x, expected.Offset.x, 1e-5f);
    EXPECT_NEAR(actual.Offset.y, expected.Offset.y, 1e-5f);
    EXPECT_NEAR(actual.RotationOffset, expected.RotationOffset, 1e-4f);
}

// The midpoint tells the curves apart: out-cubic gives 1 - 0.5^3 = 0.875, out-quart 0.9375 and
// out-quint 0.96875, while the curves symmetric about their middle give 0.5. The cast value 9
// expects the same 0.875 as CoreMaterialize.
TEST(WeeklyBossIntroEasing, EachStyleEasesWithItsCurve) {
    struct Case {
        S style;
        float atHalf;
    };
    const Case cases[] = {
        {S::CoreMaterialize, 0.875f}, {S::WingDeploy, 0.5f},       {S::SpearDrop, 0.9375f},
        {S::CrescentSweep, 0.5f},     {S::Dive, 0.875f},           {S::RingSpin, 0.5f},
        {S::HeavyDrop, 0.96875f},     {static_cast<S>(9), 0.875f},
    };
    for (const auto& [style, atHalf] : cases) {
        EXPECT_FLOAT_EQ(E::IntroEase(style, 0.5f), atHalf) << static_cast<int>(style);
        // Progress is clamped to 0..1 before easing. Unclamped, out-cubic at -1 would give 1 - 2^3
        // = -7.
        EXPECT_FLOAT_EQ(E::IntroEase(style, -1), 0) << static_cast<int>(style);
        EXPECT_FLOAT_EQ(E::IntroEase(style, 2), 1) << static_cast<int>(style);
    }
}

// The fade is linear, t / 0.4 capped at 1, so 0.0625 gives 0.15625 and 0.2 gives 0.5.
// CoreMaterialize and RingSpin multiply that by a flicker whose depth shrinks with 1 - t.
TEST(WeeklyBossIntroEasing, AlphaFadesInAndFlickersOnlyForTheMaterialisingStyles) {
    struct Case {
        S style;
        float t, alpha;
    };
    const Case cases[] = {
        {S::WingDeploy, 0.0625f, 0.15625f},
        {S::WingDeploy, 0.2f, 0.5f},
        {S::HeavyDrop, 0.6f, 1},
        // |sin(8πt)| is 1 at t = 1/16: 0.15625 x (1 - 0.18 x 15/16).
        {S::CoreMaterialize, 0.0625f, 0.15625f * (1 - 0.18f * 0.9375f)},
        {S::RingSpin, 0.0625f, 0.15625f * (1 - 0.18f * 0.9375f)},
        // sin(8πt) is 0 at t = 1/2, and the flicker is gone at the end.
        {S::RingSpin, 0.5f, 1},
        {S::CoreMaterialize, 1, 1},
        {S::CoreMaterialize, 0, 0},
    };
    for (const auto& [style, t, alpha] : cases)
        EXPECT_NEAR(E::IntroAlpha(style, t), alpha, 1e-5f) << static_cast<int>(style) << " at " << t;
}

class WeeklyBossIntroPoseTest : public ::testing::Test {
protected:
    // Only the style varies. The x and y values differ in each vector so that swapped axes show up
    // in the expected poses.
    static WeeklyBossIntroDaySettings Day(S style) {
        return WeeklyBossIntroDaySettings::FromJson({{"_style", static_cast<int>(style)},
                                                     {"_startOffsetCells", {{"x", 1}, {"y", -2}}},
                                                     {"_startScale", {{"x", 0.2}, {"y", 0.4}}},
                                                     {"_overshootScale", {{"x", 1.2}, {"y", 1.1}}},
                                                     {"_startRotation", -90},
                                                     {"_introSpinDegrees", 30},
                                                     {"_revealDuration", 0.5},
                                                     {"_settleDuration", 0.2}});
    }
    // Not square, so the offset of (1, -2) cells must scale per axis, to (2, -6).
    static constexpr engine::Vector2 CellSize{2, 3};
};

// Scale, offset and rotation share one eased progress. At half time the rotation has covered
// 0.9375 of the 120 degrees from -90 to 30, which is 22.5, and the offset has shrunk to (0.125,
// -0.375).
TEST_F(WeeklyBossIntroPoseTest, TheRevealRunsFromTheStartPoseToTheOvershoot) {
    const WeeklyBossIntroDaySettings day = Day(S::SpearDrop);
    const WeeklyBossIntroPose start{0, {0.2f, 0.4f}, {2, -6}, -90};
    ExpectPose(E::StartPose(day, CellSize), start);
    ExpectPose(E::RevealPose(day, CellSize, 0), start);
    // Half way: out-quart 0.9375, alpha full since 40 % of the reveal.
    ExpectPose(E::RevealPose(day, CellSize, 0.25f),
               {1, {0.2f + 1.0f * 0.9375f, 0.4f + 0.7f * 0.9375f}, {2 * 0.0625f, -6 * 0.0625f}, -90 + 120 * 0.9375f});
    // The reveal ends at the spin angle of 30, not upright. The settle begins from this same pose,
    // so the hand-over has no jump.
    ExpectPose(E::RevealPose(day, CellSize, 0.5f), {1, {1.2f, 1.1f}, {0, 0}, 30});
    // Time beyond the duration holds the end pose instead of overshooting it.
    ExpectPose(E::RevealPose(day, CellSize, 3), {1, {1.2f, 1.1f}, {0, 0}, 30});
}

TEST_F(WeeklyBossIntroPoseTest, TheSettleRunsFromTheOvershootToTheFittedPose) {
    const WeeklyBossIntroDaySettings day = Day(S::Dive);
    ExpectPose(E::SettlePose(day, 0), {1, {1.2f, 1.1f}, {0, 0}, 30});
    // Half the settle gives half the way: 1.2 to 1.1 and 30 to 15 degrees. The style's own curve
    // is not used here, as Dive would already be at 0.875 and give 1.025.
    ExpectPose(E::SettlePose(day, 0.1f), {1, {1.1f, 1.05f}, {0, 0}, 15});
    ExpectPose(E::SettlePose(day, 0.2f), {1, {1, 1}, {0, 0}, 0});
}

// Zero durations count as 0.01 s, so a frame of either phase still ends it rather than dividing by zero.
TEST_F(WeeklyBossIntroPoseTest, ZeroDurationsCountAsAHundredthOfASecond) {
    const auto day = WeeklyBossIntroDaySettings::FromJson(
        {{"_style", static_cast<int>(S::WingDeploy)}, {"_revealDuration", 0}, {"_settleDuration", 0}});
    // Half of 0.01 s, where WingDeploy eases to 0.5. The scales left out of the JSON keep their
    // defaults, so the result is 0.08 + (1.08 - 0.08) x 0.5 = 0.58.
    ExpectPose(E::RevealPose(day, CellSize, 0.005f), {1, {0.58f, 0.58f}, {0, 0}, 0});
    // A frame at 60 per second lasts about 0.0167 s, longer than the 0.01 s phase, so the reveal
    // is already complete.
    ExpectPose(E::RevealPose(day, CellSize, 1.0f / 60), {1, {1.08f, 1.08f}, {0, 0}, 0});
    ExpectPose(E::SettlePose(day, 0.005f), {1, {1.04f, 1.04f}, {0, 0}, 0});
    ExpectPose(E::SettlePose(day, 1.0f / 60), {1, {1, 1}, {0, 0}, 0});
}

}  // namespace
}  // namespace quorbit
