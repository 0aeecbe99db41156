/*
 * Checks how a sprite's own mesh narrows the pixel rect counted as visible. Each case builds a
 * sprite and compares the result with a rect worked out by hand.
 */
#include "ui/hud/InlineIconSpriteSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorbit {
namespace {

TEST(InlineIconSpriteSetTest, AnOwnMeshNarrowsTheVisibleRectInsideTheSpritesPixels) {
    struct Case {
        std::string name;
        std::vector<engine::Vector2> vertices;
        bool packed;
        engine::Rect visible;
    };
    // 64 x 64 pixels at (100, 50), pivot in the middle, 32 pixels a unit: the origin is (132, 82).
    for (const Case& c : {
             // For the first case x runs from 132 - 0.5 * 32 = 116 to 132 + 0.75 * 32 = 156, and y
             // from 74 to 114, hence 40 x 40. A width of 0.01 * 32 = 0.32 pixels falls back to the
             // whole rect.
             Case{"tight mesh", {{-0.5f, -0.25f}, {0.75f, 1}, {0, 0}}, false, {116, 74, 40, 40}},
             Case{"mesh past the rect is clamped", {{-2, -2}, {0.5f, 0.5f}}, false, {100, 50, 48, 48}},
             Case{"under a pixel wide", {{0, 0}, {0.01f, 0.5f}}, false, {100, 50, 64, 64}},
             Case{"packed", {{-0.5f, -0.25f}, {0.75f, 1}}, true, {100, 50, 64, 64}},
             Case{"no mesh", {}, false, {100, 50, 64, 64}},
         }) {
        const engine::Sprite sprite{.name = c.name,
                                    .rect = {100, 50, 64, 64},
                                    .pivot = {0.5f, 0.5f},
                                    .pixelsPerUnit = 32,
                                    .vertices = c.vertices,
                                    .packed = c.packed};
        EXPECT_EQ(InlineIconSpriteSet::VisibleRect(sprite), c.visible) << c.name;
    }
}

}  // namespace
}  // namespace quorbit
