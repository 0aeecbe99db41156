/*
 * Evaluates gradients at chosen times and compares the colour channel by channel within a small
 * tolerance. Colour keys and alpha keys are two separate lists with their own times, and a key
 * holds its value first and its time second.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(Gradient, BlendsColourAndAlphaKeysApart) {
    // Alpha has a middle key that colour lacks. At 0.25 the colour is a quarter of the way from
    // red to blue, (0.75, 0, 0.25), and alpha is halfway from 1 to 0.5, so 0.75. Times outside 0
    // to 1 take the end keys.
    const Gradient gradient({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0.5f, 0.5f}, {0, 1}});
    struct Case {
        float time;
        Color color;
    };
    const Case cases[] = {
        {-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.75f, 0, 0.25f, 0.75f}}, {0.5f, {0.5f, 0, 0.5f, 0.5f}},
        {0.75f, {0.25f, 0, 0.75f, 0.25f}}, {1, {0, 0, 1, 0}}, {2, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectColor(gradient.Evaluate(c.time), c.color);
    }
}

TEST(Gradient, FixedModeTakesTheFirstKeyAtOrAfterTheTime) {
    // Nothing is blended here: 0.1 and 0.5 both take the key at 0.5, while 0.6 has passed it and
    // takes the one at 1.
    const Gradient gradient({{{1, 0, 0, 1}, 0.5f}, {{0, 1, 0, 1}, 1}}, {{0.2f, 0.5f}, {1, 1}}, GradientMode::Fixed);
    ExpectColor(gradient.Evaluate(0.1f), {1, 0, 0, 0.2f});
    ExpectColor(gradient.Evaluate(0.5f), {1, 0, 0, 0.2f});
    ExpectColor(gradient.Evaluate(0.6f), {0, 1, 0, 1});
}

TEST(Gradient, WithoutKeysReadsOpaqueWhite) {
    ExpectColor(Gradient().Evaluate(0.3f), Color::White());
    // A colour key's own alpha never shows: only alpha keys give alpha.
    ExpectColor(Gradient({{{0, 0, 0, 0}, 0}}, {}).Evaluate(0.3f), Color::Black());
}

}  // namespace
}  // namespace engine
