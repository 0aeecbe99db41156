#pragma once
// Component-wise closeness of vectors and colours, each component reported on its own when it fails.

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace testing_support {

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

inline void ExpectNear(engine::Color actual, engine::Color expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

}  // namespace testing_support
