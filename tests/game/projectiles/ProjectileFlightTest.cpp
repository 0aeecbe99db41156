/*
 * Checks the steering maths of projectiles: the launch heading of a homing shot, the limited turn
 * towards a target, and the point a shot without a target flies to. The functions are static and
 * take all their input as arguments, so the tests need no projectile; the off-screen cases add
 * just a camera.
 */
#include "projectiles/ProjectileFlight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class ProjectileFlightTest : public testing_support::EngineTest {};

TEST_F(ProjectileFlightTest, AHomingLaunchWithAnArcCurvesOutToTheLeft) {
    ExpectNear(ProjectileFlight::InitialHomingDirection({0, 0}, {0, 10}, 0), {0, 1});
    const Vector3 bent = ProjectileFlight::InitialHomingDirection({0, 0}, {0, 10}, 0.5f);
    // The sideways part is the starting slope of a sine arc, pi x height = 1.57, against the 10
    // units to the target.
    ExpectNear(bent, Vector3{-0.5f * 3.14159265f, 10}.Normalized());
    // At 0.005 units the arc would swamp the forward part, so it is dropped.
    ExpectNear(ProjectileFlight::InitialHomingDirection({1, 1}, {1, 1.005f}, 0.5f), {0, 1});
}

TEST_F(ProjectileFlightTest, ATurnIsLimitedToItsAngleAndEndsOnTheDesiredHeading) {
    const float tenDegrees = 10 * 3.14159265f / 180;
    const Vector3 turned = ProjectileFlight::TurnTowards({0, 1}, {1, 0}, tenDegrees);
    ExpectNear(turned, {std::sin(tenDegrees), std::cos(tenDegrees)});
    // The 45 degrees needed are 0.785 rad, within the limit of 1, so the turn ends exactly on the
    // target heading, normalized.
    ExpectNear(ProjectileFlight::TurnTowards({0, 1}, {1, 1}, 1), Vector3{1, 1}.Normalized());
    // For opposite headings either side is a valid turn, so only the unit length is checked.
    EXPECT_NEAR(ProjectileFlight::TurnTowards({0, 1}, {0, -1}, tenDegrees).Magnitude(), 1, 1e-5f);
}

struct OffScreenCase {
    Vector3 origin;
    Vector3 direction;
    Vector3 expected;
};

class ProjectileOffScreenTest : public ProjectileFlightTest, public testing::WithParamInterface<OffScreenCase> {};

// An orthographic camera 10 units high and wide around the origin: the view ends at ±5, and 8 % past it
// is 5.8 from the centre.
TEST_P(ProjectileOffScreenTest, ALostShotFliesJustPastTheScreenEdge) {
    const OffScreenCase c = GetParam();
    engine::GameObject& holder = engine::GameObject::Create("Camera");
    holder.GetTransform().SetPosition({0, 0, -10});
    auto& camera = holder.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.SetAspect(1);

    ExpectNear(ProjectileFlight::OffScreenPoint(&camera, c.origin, c.direction), c.expected, 1e-3f);
}

// The diagonal reaches the top first, at y = 5.8 with x = 2.9. The last case falls back to a fixed
// 5.2 units: 7 + 5.2 = 12.2.
INSTANTIATE_TEST_SUITE_P(
    Directions, ProjectileOffScreenTest,
    testing::Values(OffScreenCase{{0, 0}, {0, 1}, {0, 5.8f}}, OffScreenCase{{0, 0}, {-1, 0}, {-5.8f, 0}},
                    OffScreenCase{{2, -3}, {0, -1}, {2, -5.8f}},
                    OffScreenCase{{0, 0}, Vector3{1, 2}.Normalized(), {2.9f, 5.8f}},
                    // Already past the edge it is heading for: no edge lies ahead.
                    OffScreenCase{{0, 7}, {0, 1}, {0, 12.2f}}));

TEST_F(ProjectileFlightTest, WithoutACameraALostShotFliesOnFiveUnits) {
    ExpectNear(ProjectileFlight::OffScreenPoint(nullptr, {1, 2}, {0, 1}), {1, 7.2f});
    // The fixed distance is 5.2: 0.6 x 5.2 = 3.12 and 0.8 x 5.2 = 4.16.
    ExpectNear(ProjectileFlight::OffScreenPoint(nullptr, {1, 2}, {-0.6f, 0.8f}), {1 - 3.12f, 2 + 4.16f});
}

}  // namespace
}  // namespace quorbit
