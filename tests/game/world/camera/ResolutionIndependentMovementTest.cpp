/*
 * Checks how screen shape and camera size change a horizontal play band and the speeds of things
 * moving through the view. The band is worked out in viewport fractions and cut to the safe area;
 * speeds are scaled against a reference view of 9:16 and half height 8, so that crossing the view
 * takes equally long on other screens. StageCameraTest supplies the tuning and the cameras; the
 * traversal-time test needs neither.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/world/camera/StageCameraTest.h"
#include "world/camera/ResolutionIndependentMovement.h"

namespace quorbit {
namespace {

using RIM = ResolutionIndependentMovement;
using ResolutionIndependentMovementTest = StageCameraTest;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST_F(ResolutionIndependentMovementTest, ResponsiveBandKeepsItsMarginsWorldWideAndInsideTheSafeArea) {
    struct Case {
        const char* name;
        int width, height;
        engine::Rect safeArea;  // zero size: the whole screen
        float authoredLeft, authoredRight;
        float left, right;
    };
    // Margins keep their world width: at 3:4 the 0.12 margin becomes 0.12 x 0.5625 / 0.75 = 0.09.
    // A safe area starting at pixel 216 of 1080 moves the left edge to 0.2. With 5 usable pixels
    // the band falls back to the authored one.
    const Case cases[] = {
        {"Portrait9By16", 1080, 1920, {}, 0.12f, 0.88f, 0.12f, 0.88f},
        {"Tablet3By4", 1536, 2048, {}, 0.12f, 0.88f, 0.09f, 0.91f},
        {"NarrowPhone", 1080, 2340, {}, 0.12f, 0.88f, 0.12f * 0.5625f / (1080.0f / 2340), 1 - 0.12f * 1.21875f},
        {"AuthoredReversed", 1080, 1920, {}, 0.88f, 0.12f, 0.12f, 0.88f},
        {"AuthoredOutsideTheScreen", 1080, 1920, {}, -0.5f, 1.5f, 0, 1},
        {"SafeAreaCutsTheLeft", 1080, 1920, {216, 0, 864, 1920}, 0.12f, 0.88f, 0.2f, 0.88f},
        {"SafeAreaCutsTheRight", 1080, 1920, {0, 0, 864, 1920}, 0.12f, 0.88f, 0.12f, 0.8f},
        {"SafeAreaLeavesNothing", 1080, 1920, {540, 0, 5, 1920}, 0.12f, 0.88f, 0.12f, 0.88f},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // Cases without a safe area come before those with one, so none runs with an area left by
        // an earlier case.
        if (c.safeArea.width > 0) engine::Screen::SetSafeArea(c.safeArea);
        engine::Camera& camera = MakeCamera(true);
        const HorizontalRange band = RIM::ResponsiveHorizontalViewport(&camera, c.authoredLeft, c.authoredRight);
        EXPECT_NEAR(band.Left, c.left, 1e-5f) << c.name;
        EXPECT_NEAR(band.Right, c.right, 1e-5f) << c.name;
    }
}

TEST_F(ResolutionIndependentMovementTest, SpeedsScaleWithTheVisibleWorld) {
    engine::Camera& camera = MakeCamera(true);
    // 9:16 with the default size is the reference view.
    EXPECT_FLOAT_EQ(RIM::HorizontalWorldSpeed(&camera, 0, 3, 0.65f), 3);
    EXPECT_FLOAT_EQ(RIM::HorizontalWorldSpeed(&camera, 0, 3, 0.12f, 0.88f, 0.65f), 3);
    EXPECT_FLOAT_EQ(RIM::VerticalWorldSpeed(&camera, 0, 3), 3);

    // 9:19.5 is narrower: the same crossing time needs a slower speed.
    camera.SetAspect(9 / 19.5f);
    EXPECT_NEAR(RIM::HorizontalWorldSpeed(&camera, 0, 3, 0), 3 * (16 / 19.5f), 1e-5f);
    // The last argument is a margin in world units taken off both sides: widths 7.38 and 9 shrink
    // to 5.38 and 7, giving about 2.31.
    EXPECT_NEAR(RIM::HorizontalWorldSpeed(&camera, 0, 3, 1), 3 * (2 * 8 * 9 / 19.5f - 2) / (2 * 8 * 0.5625f - 2),
                1e-5f);
    EXPECT_FLOAT_EQ(RIM::HorizontalWorldSpeed(&camera, 0, 3, -1), RIM::HorizontalWorldSpeed(&camera, 0, 3, 0));
    EXPECT_FLOAT_EQ(RIM::VerticalWorldSpeed(&camera, 0, 3), 3);

    camera.orthographicSize = 16;
    EXPECT_FLOAT_EQ(RIM::VerticalWorldSpeed(&camera, 0, 3), 6);
}

TEST_F(ResolutionIndependentMovementTest, SpeedsThatAreNotScaled) {
    engine::Camera& camera = MakeCamera(true);
    camera.SetAspect(1);
    struct Case {
        const engine::Camera* camera;
        float speed, expected;
    };
    // Without a camera the speed passes through with its sign; with one, a negative speed becomes
    // 0.
    for (const Case c : {Case{nullptr, 3, 3}, Case{nullptr, -2, -2}, Case{&camera, kInfinity, kInfinity},
                         Case{&camera, 0, 0}, Case{&camera, -2, 0}, Case{&camera, -kInfinity, 0}}) {
        // Exact comparison also works for infinity, where a tolerance check would subtract
        // infinity from itself and get NaN.
        EXPECT_EQ(RIM::HorizontalWorldSpeed(c.camera, 0, c.speed, 0), c.expected) << c.speed;
        EXPECT_EQ(RIM::HorizontalWorldSpeed(c.camera, 0, c.speed, 0, 1, 0), c.expected) << c.speed;
        EXPECT_EQ(RIM::VerticalWorldSpeed(c.camera, 0, c.speed), c.expected) << c.speed;
    }
}

TEST_F(ResolutionIndependentMovementTest, WorldBoundsOfABandComeOrdered) {
    engine::Camera& camera = MakeCamera(true, {2, 0, -10});
    camera.SetAspect(0.5f);
    // The view spans x from -2 to 6; 0.75 lies at 4 and 0.25 at 0, so the reversed arguments must
    // be swapped.
    const HorizontalRange bounds = RIM::HorizontalWorldBounds(&camera, 0, 0.75f, 0.25f);
    EXPECT_NEAR(bounds.Left, 0, 1e-5f);
    EXPECT_NEAR(bounds.Right, 4, 1e-5f);
}

TEST(ResolutionIndependentMovement, TraversalTimes) {
    EXPECT_EQ(RIM::TraversalSeconds(5, 0), kInfinity);
    EXPECT_EQ(RIM::TraversalSeconds(5, -1), kInfinity);
    EXPECT_FLOAT_EQ(RIM::TraversalSeconds(-6, 2), 3);
    // A zero distance is raised to 0.0001 so the division stays finite.
    EXPECT_FLOAT_EQ(RIM::WorldSpeedForEqualTraversalTime(3, 0, 2), 3 * 2 / 1e-4f);
    EXPECT_FLOAT_EQ(RIM::WorldSpeedForEqualTraversalTime(3, -4, -2), 1.5f);
    EXPECT_EQ(RIM::WorldSpeedForEqualTraversalTime(0, 4, 2), 0);
}

}  // namespace
}  // namespace quorbit
