/*
 * Checks that a curve interpolates between its keys, holds the end values outside them and copes
 * with one key or none.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsTheEnds) {
    // Given out of order: the curve sorts its keys.
    const AnimationCurve curve({{1, 0.35f}, {0, 0.18f}, {0.24f, 0.92f}});
    struct Case {
        float time;
        float value;
    };
    // Times 0.12 and 0.62 lie midway between two keys and read their mean: (0.18 + 0.92) / 2 =
    // 0.55 and (0.92 + 0.35) / 2 = 0.635.
    const Case cases[] = {{-1, 0.18f}, {0, 0.18f}, {0.12f, 0.55f}, {0.24f, 0.92f}, {0.62f, 0.635f}, {1, 0.35f}, {3, 0.35f}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
    EXPECT_EQ(curve.Keys().front(), (Keyframe{0, 0.18f}));
}

TEST(AnimationCurve, NoKeysReadZeroAndOneKeyIsFlat) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({{0.5f, 2}}).Evaluate(0), 2);
    EXPECT_EQ(AnimationCurve({{0.5f, 2}}).Evaluate(1), 2);
}

}  // namespace
}  // namespace engine
