/*
 * Checks the geometry used to draw a shot: a random sideways shift at the muzzle, a target pushed
 * out to a minimum distance, and the muzzle point itself. The functions work on plain vectors; the
 * only state is the random number that the caller owns and passes by reference.
 */
#include "projectiles/WeaponShotVisualGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using testing_support::ExpectNear;
using G = WeaponShotVisualGeometry;

TEST(WeaponShotVisualGeometry, LateralOffsetFollowsTheXorshiftSequenceForJitteringTypes) {
    struct Step {
        std::uint32_t state;
        float offset;
    };
    // From state 1 the shifts 13, 17 and 5 give 270369. The offsets fit -0.08 + 0.16 * (low 24
    // bits / 2^24): 270369 / 16777216 is about 0.0161, which gives -0.0774.
    const Step steps[] = {{270369u, -0.0774216f}, {67634689u, -0.0749853f}, {2647435461u, 0.0479120f}};
    for (WeaponType type : {WeaponType::Projectile, WeaponType::Pierce, WeaponType::Explode}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Restarting at 1 for each type shows that the three types share one sequence.
        std::uint32_t state = 1;
        for (const Step& step : steps) {
            EXPECT_NEAR(G::RandomMuzzleLateralOffset(type, state), step.offset, 1e-6f);
            EXPECT_EQ(state, step.state);
        }
    }
}

TEST(WeaponShotVisualGeometry, LateralOffsetIsZeroWithoutAdvancingForOtherTypesAndAZeroState) {
    for (int type : {1, 4, 5, 6, 7, -1}) {
        SCOPED_TRACE(type);
        std::uint32_t state = 12345;
        EXPECT_EQ(G::RandomMuzzleLateralOffset(static_cast<WeaponType>(type), state), 0);
        // An unchanged state means that a type without jitter uses up no random number, so it does
        // not alter later shots.
        EXPECT_EQ(state, 12345u);
    }
    // Shifting and xoring zero gives zero again, so a zero state stays stuck; callers need a
    // nonzero seed to get varying offsets.
    std::uint32_t zero = 0;
    G::RandomMuzzleLateralOffset(WeaponType::Projectile, zero);
    EXPECT_EQ(zero, 0u);
}

TEST(WeaponShotVisualGeometry, ExtendedTargetReachesAtLeastTheMinimumDistance) {
    struct Case {
        const char* label;
        engine::Vector3 from, to;
        engine::Vector3 expected;
    };
    // The minimum distance is 5.2. In the diagonal row the points are 5 apart with direction (0.6,
    // 0.8), so the target moves out to (4.12, 5.16).
    const Case cases[] = {
        {"coincident points go along +x", {1, 2, 0}, {1, 2, 0}, {6.2f, 2, 0}},
        {"a short shot is stretched", {0, 0, 0}, {0, 2, 0}, {0, 5.2f, 0}},
        {"a far target is kept", {0, 0, 0}, {0, 8, 0}, {0, 8, 0}},
        {"diagonal", {1, 1, 0}, {4, 5, 0}, {1 + 0.6f * 5.2f, 1 + 0.8f * 5.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNear(G::ExtendedTarget(c.from, c.to, G::MinShotVisualDistance), c.expected);
    }
}

TEST(WeaponShotVisualGeometry, MuzzleSitsAheadAndForProjectileToTheSideChosenByTheDurationOffset) {
    struct Case {
        const char* label;
        engine::Vector3 to;
        WeaponType type;
        float durationOffset;
        engine::Vector3 expected;
    };
    // The muzzle lies 0.48 ahead, or 0.08 for the laser. The side step of 0.12 goes along (-y, x)
    // of the direction, which is left when facing up and up when facing right. Only the sign of
    // the duration offset matters: -0.04 already flips the full step.
    const Case cases[] = {
        {"projectile upwards sits left", {0, 10, 0}, WeaponType::Projectile, 0, {-0.12f, 0.48f, 0}},
        {"a negative offset sits right", {0, 10, 0}, WeaponType::Projectile, -0.04f, {0.12f, 0.48f, 0}},
        {"laser is close and centred", {0, 10, 0}, WeaponType::Laser, 0, {0, 0.08f, 0}},
        {"spread has no side offset", {0, 10, 0}, WeaponType::Spread, -1, {0, 0.48f, 0}},
        {"projectile to the right sits above", {10, 0, 0}, WeaponType::Projectile, 0, {0.48f, 0.12f, 0}},
        {"no direction means +x", {0, 0, 0}, WeaponType::Missile, 0, {0.48f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNear(G::Muzzle({0, 0, 0}, c.to, c.type, c.durationOffset), c.expected);
    }
}

}  // namespace
}  // namespace quorbit
