/*
 * Checks rotations by what they do to vectors rather than by their components, and checks that
 * damped motion towards a number settles without overshooting.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(Quaternion, EulerRotatesAndReadsBackItsAngles) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{30, 45, 60}, {1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        // The zero vector marks a case without a known result, since turning a non-zero input
        // cannot give zero; it takes part in the round trip alone.
        if (c.expected != Vector3{}) {
            EXPECT_TRUE(engine::NearlyEqual(q * c.input, c.expected));
        }
        const Vector3 back = q.EulerAngles();
        // Different angles can describe one rotation, so the effects are compared, not the angles.
        EXPECT_TRUE(engine::NearlyEqual(Quaternion::Euler(back) * c.input, q * c.input, 1e-3f));
    }
}

TEST(Quaternion, InverseAndLookRotationAgree) {
    const Quaternion q = Quaternion::Euler(10, 200, -35);
    const Vector3 v{0.3f, -2, 5};
    EXPECT_TRUE(engine::NearlyEqual(Quaternion::Inverse(q) * (q * v), v));
    const Quaternion look = Quaternion::LookRotation({1, 0, 0});
    EXPECT_TRUE(engine::NearlyEqual(look * Vector3::Forward(), {1, 0, 0}));
}

TEST(Mathf, SmoothDampNeverPassesItsTarget) {
    float v = 0, x = 0;
    for (int i = 0; i < 200; ++i) {
        // v carries the speed from step to step.
        x = engine::Mathf::SmoothDamp(x, 10, v, 0.2f, 1000, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

}  // namespace
