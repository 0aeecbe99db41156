/*
 * Checks the recoil as plain arithmetic on one object, without a scene. Kick pushes a goal offset
 * and starts a squash pulse; Step lets the offset chase the goal while the goal drains back to
 * zero; Squash advances the pulse by a frame's time and returns its height. Step and Squash change
 * the state, so the order and number of calls in a test matter.
 */
#include "actors/view/PlayerRecoil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace quorbit {
namespace {

using engine::Vector3;

TEST(PlayerRecoil, RepeatedShotsPushTheGoalNoFurtherThanTheTypesLimit) {
    struct Case {
        WeaponType type;
        float strength;
        float limit;
    };
    // The limit is 0.22 times the strength, but not below 0.22: 1.55 gives 0.341, while 0.8 stays
    // at 0.22. The last case is a value outside the listed types and gets strength 1.
    const Case cases[] = {
        {WeaponType::Laser, 0.8f, 0.22f},      {WeaponType::Explode, 1.55f, 0.341f},
        {WeaponType::Missile, 1.55f, 0.341f},  {WeaponType::Spread, 1.35f, 0.297f},
        {WeaponType::Projectile, 1.0f, 0.22f}, {static_cast<WeaponType>(42), 1.0f, 0.22f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayerRecoil recoil;
        const float strength = PlayerRecoil::Strength(c.type);
        EXPECT_FLOAT_EQ(strength, c.strength);
        recoil.Kick({0, -1, 0}, strength);
        EXPECT_NEAR(recoil.Goal().y, -0.22f * 0.55f * c.strength, 1e-6f);
        // Six kicks in all would add up to more than the limit: for strength 1 that is 6 * 0.121 =
        // 0.726 against 0.22.
        for (int shot = 0; shot < 5; ++shot) recoil.Kick({0, -1, 0}, strength);
        EXPECT_NEAR(recoil.Goal().Magnitude(), c.limit, 1e-5f);
        EXPECT_NEAR(recoil.Goal().x, 0, 1e-6f);
    }
}

TEST(PlayerRecoil, TheSquashRisesAndFallsOnceKeepingTheStrongerShot) {
    PlayerRecoil recoil;
    EXPECT_EQ(recoil.Squash(0.01f), 0);
    recoil.Kick({1, 0, 0}, 1.55f);
    // The weaker second kick must not lower the pulse, which stays at 1.55 * 0.18 = 0.279.
    recoil.Kick({1, 0, 0}, 0.8f);
    const float strength = 1.55f * 0.18f;
    EXPECT_FLOAT_EQ(recoil.SquashStrength(), strength);
    // The pulse is half a sine wave of 0.18 s. A quarter of it has passed here, the next call
    // reaches the peak at 0.09 s, and the third would reach 0.19 s and is held at the end.
    EXPECT_NEAR(recoil.Squash(0.045f), std::sin(engine::Mathf::kPi * 0.25f) * strength, 1e-5f);
    EXPECT_NEAR(recoil.Squash(0.045f), strength, 1e-5f);
    EXPECT_NEAR(recoil.Squash(0.1f), 0, 1e-5f);  // the pulse ends, clamped at its duration
    EXPECT_EQ(recoil.SquashStrength(), 0);
    EXPECT_EQ(recoil.Squash(0.01f), 0);
}

TEST(PlayerRecoil, TheOffsetFollowsTheGoalAndBothSettleAtRest) {
    PlayerRecoil recoil;
    recoil.Kick({0, -1, 0}, 1);
    const float kicked = recoil.Goal().y;
    const Vector3 first = recoil.Step(1.0f / 60);
    EXPECT_LT(first.y, 0);
    // The goal loses 5.5 parts per second, so one frame leaves about 91 percent of it.
    EXPECT_NEAR(recoil.Goal().y, kicked * (1 - 5.5f / 60), 1e-6f);
    float deepest = first.y;
    for (int frame = 0; frame < 120; ++frame) deepest = std::min(deepest, recoil.Step(1.0f / 60).y);
    EXPECT_GT(deepest, kicked);  // the goal drains while the offset chases it
    EXPECT_NEAR(recoil.Offset().Magnitude(), 0, 1e-3f);
    EXPECT_NEAR(recoil.Goal().Magnitude(), 0, 1e-3f);
    // A frame long enough to settle the whole goal at once.
    recoil.Kick({1, 0, 0}, 1);
    // 0.5 * 5.5 = 2.75 is more than the whole goal, so the share must be capped at 1 or the goal
    // would swing to the other side.
    recoil.Step(0.5f);
    EXPECT_EQ(recoil.Goal(), Vector3{});
}

}  // namespace
}  // namespace quorbit
