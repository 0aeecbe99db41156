/*
 * Asks bursts, sparks and coins for their pose at chosen times and compares position, scale and
 * alpha with worked numbers. Each effect is a plain value built from a few fields, and its pose
 * follows from those fields and the time passed to At, so no scene, pool or frame is needed.
 */
#include "presentation/CombatFeedbackEffects.h"

#include <gtest/gtest.h>

namespace quorbit {
namespace {

void ExpectPose(const FeedbackPose& pose, engine::Vector3 position, engine::Vector3 scale, float alpha) {
    EXPECT_NEAR(pose.position.x, position.x, 1e-5f);
    EXPECT_NEAR(pose.position.y, position.y, 1e-5f);
    EXPECT_NEAR(pose.position.z, position.z, 1e-5f);
    EXPECT_NEAR(pose.scale.x, scale.x, 1e-5f);
    EXPECT_NEAR(pose.scale.y, scale.y, 1e-5f);
    EXPECT_NEAR(pose.scale.z, scale.z, 1e-5f);
    EXPECT_NEAR(pose.alpha, alpha, 1e-5f);
}

TEST(CombatFeedbackEffects, BurstsGrowAndFade) {
    const struct {
        bool isBreak;
        float t, scale, alpha;
    } cases[] = {{false, 0, 0.26f, 0.86f},
                 {false, 0.5f, 0.55f, 0.43f},
                 {false, 1, 0.84f, 0},
                 {true, 0.5f, 0.775f, 0.45f},
                 {true, 2, 1.25f, 0}};
    // The plain burst grows evenly: halfway between 0.26 and 0.84 is 0.55, while alpha halves from
    // 0.86 to 0.43. The last row asks beyond the end, where alpha must rest at 0 and not turn
    // negative.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isBreak << " at " << c.t);
        const Burst burst{.Start = {1, 2, 3}, .IsBreak = c.isBreak};
        ExpectPose(burst.At(c.t), {1, 2, 3}, engine::Vector3::One() * c.scale, c.alpha);
    }
}

TEST(CombatFeedbackEffects, SparksStretchSwellAndShrink) {
    const LineHitSpark spark{.Start = {0, 1, 0}, .StartScale = 0.5f};
    ExpectPose(spark.At(0), {0, 1, 0}, {1.45f * 0.61f, 0.61f, 1}, 0.95f);
    // Height falls evenly, from 0.61 through 0.375 to 0.14, while the stretch peaks midway at
    // 1.77. The alpha factor 0.75 fits 1 - t * t at t = 0.5.
    ExpectPose(spark.At(0.5f), {0, 1, 0}, {1.77f * 0.375f, 0.375f, 1}, 0.95f * 0.75f);
    ExpectPose(spark.At(1), {0, 1, 0}, {1.45f * 0.14f, 0.14f, 1}, 0);
}

TEST(CombatFeedbackEffects, CoinsFlyTheirArcThenShrinkAndFade) {
    const CoinDrop coin{.Start = {0, 0, 0}, .Peak = {1, 2, 0}, .End = {2, -1, 0}, .RotationSpeed = 300, .Scale = 0.5f};
    ExpectPose(coin.At(0), {0, 0, 0}, engine::Vector3::One() * 0.5f, 1);
    // Half way in time is three quarters of the arc, before the fade begins.
    ExpectPose(coin.At(0.36f), {1.5f, 0.1875f, 0}, engine::Vector3::One() * 0.5f, 1);
    ExpectPose(coin.At(0.72f), {2, -1, 0}, engine::Vector3::One() * 0.5f * (1 - 0.62f * 0.1736111f), 1 - 0.1736111f);
    // The coin has been at its end point since 0.72; after that it just shrinks, to 1 - 0.62 =
    // 0.38 of its scale, and fades.
    ExpectPose(coin.At(1), {2, -1, 0}, engine::Vector3::One() * 0.5f * 0.38f, 0);
    // 300 degrees per unit of time for 0.5 gives 150 degrees.
    EXPECT_NEAR(engine::Quaternion::Angle(coin.At(0.5f).rotation, engine::Quaternion::Euler(0, 0, 150)), 0, 0.01f);
}

}  // namespace
}  // namespace quorbit
