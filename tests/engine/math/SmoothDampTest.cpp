/*
 * Steps the damping at fixed time slices and checks that points and angles approach their target
 * without passing it, and that angles take the shorter way round.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "support/ExpectVector.h"

namespace {

using engine::Vector3;
using engine::Mathf::SmoothDamp;

TEST(SmoothDamp, APointClosesInWithoutPassingItsTarget) {
    const Vector3 target{3, -4, 1};
    Vector3 point, velocity;
    float lastDistance = Vector3::Distance(point, target);
    for (int i = 0; i < 300; ++i) {
        point = SmoothDamp(point, target, velocity, 0.3f, 100, 1.0f / 60);
        const float distance = Vector3::Distance(point, target);
        ASSERT_LE(distance, lastDistance) << "frame " << i;
        // The start is the origin, so target is also the direction of travel; a negative product
        // would mean the point had gone past.
        ASSERT_GE(Vector3::Dot(target - point, target), 0) << "frame " << i;
        lastDistance = distance;
    }
    testing_support::ExpectNear(point, target, 1e-3f);
}

TEST(SmoothDamp, APointThatWouldPassItsTargetStopsOnItWithoutVelocity) {
    Vector3 velocity{50, 0, 0};
    // At 50 units a second, a step of 0.1 would cover far more than the distance to the target.
    const Vector3 point = SmoothDamp({0, 0, 0}, {1, 0.5f, 0}, velocity, 0.3f, 100, 0.1f);
    EXPECT_EQ(point, (Vector3{1, 0.5f, 0}));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(SmoothDamp, AnglesDifferAndTurnTheShortWayRound) {
    struct Case {
        float from, to, delta;
    };
    const Case cases[] = {{0, 190, -170}, {170, -170, 20}, {-170, 170, -20}, {10, 370, 0},
                          {0, 180, 180},  {0, -180, 180},  {350, 10, 20},    {-720, 45, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " to " << c.to;

    float angle = 170, velocity = 0;
    for (int i = 0; i < 120; ++i) {
        angle = engine::Mathf::SmoothDampAngle(angle, -170, velocity, 0.1f, 1000, 1.0f / 60);
        // The short way from 170 to -170 is 20 upwards, so the angle runs on to 190 without
        // wrapping.
        ASSERT_GE(angle, 170) << "frame " << i;
    }
    EXPECT_NEAR(angle, 190, 1e-2f);
}

}  // namespace
