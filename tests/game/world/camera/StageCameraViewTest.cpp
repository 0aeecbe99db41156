/*
 * Checks the arithmetic between a camera and a play plane at a given z: how much of the plane is
 * visible, where a viewport point lands on it, and how far back or how large a camera must be to
 * show a world area inside a viewport band. Fitting is held to distances of 5.8 to 12.5 for a
 * perspective camera and to a size of at least 8 for an orthographic one. Null cameras are passed
 * in to pin the fallback results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/world/camera/StageCameraTest.h"
#include "support/ExpectVector.h"
#include "world/camera/StageCameraView.h"

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;
using StageCameraViewTest = StageCameraTest;

using testing_support::ExpectNear;

TEST_F(StageCameraViewTest, HalfExtentsOfEachKindOfCamera) {
    EXPECT_EQ(StageCameraView::HalfExtents(nullptr, 0), Vector2(8, 8));

    engine::Camera& orthographic = MakeCamera(true);
    orthographic.SetAspect(0.5f);
    EXPECT_EQ(StageCameraView::HalfExtents(&orthographic, 0), Vector2(4, 8));
    orthographic.orthographicSize = 0;
    orthographic.SetAspect(0);
    // Size and aspect are each raised to 0.01, so the extents stay above zero.
    EXPECT_EQ(StageCameraView::HalfExtents(&orthographic, 0), Vector2(0.01f * 0.01f, 0.01f));

    engine::Camera& perspective = MakeCamera(false, {0, 0, -10});
    perspective.fieldOfView = 90;
    perspective.SetAspect(2);
    // The plane is 12 in front of the camera and tan 45 is 1, so half the height is 12; aspect 2
    // doubles it across.
    const Vector2 atPlane = StageCameraView::HalfExtents(&perspective, 2);
    EXPECT_NEAR(atPlane.y, 12, 1e-4f);
    EXPECT_NEAR(atPlane.x, 24, 1e-4f);
    // A plane at the camera's depth still shows a sliver.
    EXPECT_NEAR(StageCameraView::HalfExtents(&perspective, -10).y, 0.01f, 1e-6f);
}

TEST_F(StageCameraViewTest, ViewportPointsLandOnThePlane) {
    EXPECT_EQ(StageCameraView::ViewportToWorldOnPlane(nullptr, 0.5f, 0.5f, 3), Vector3::Zero());

    engine::Camera& perspective = MakeCamera(false, {1, 2, -10});
    perspective.fieldOfView = 90;
    perspective.SetAspect(1);
    ExpectNear(StageCameraView::ViewportToWorldOnPlane(&perspective, 0.5f, 0.5f, 0), {1, 2, 0});
    // Ten units ahead at 90 degrees the half view is 10, so the lower right corner is (1 + 10, 2 -
    // 10).
    ExpectNear(StageCameraView::ViewportToWorldOnPlane(&perspective, 1, 0, 0), {11, -8, 0});
    // Behind the camera the point comes at the plane's distance in front, moved onto the plane.
    ExpectNear(StageCameraView::ViewportToWorldOnPlane(&perspective, 1, 0.5f, -15), {6, 2, -15});

    engine::Camera& orthographic = MakeCamera(true, {0, 0, -10});
    orthographic.SetAspect(0.5f);
    ExpectNear(StageCameraView::ViewportToWorldOnPlane(&orthographic, 0, 1, 4), {-4, 8, 4});
    // An orthographic ray turned sideways never meets the plane.
    orthographic.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // There is no meeting point to compare with, so the checks ask just for the plane's z and a
    // finite x.
    const Vector3 parallel = StageCameraView::ViewportToWorldOnPlane(&orthographic, 0.5f, 0.5f, 4);
    EXPECT_NEAR(parallel.z, 4, 1e-3f);
    EXPECT_TRUE(std::isfinite(parallel.x));
}

TEST_F(StageCameraViewTest, AirShooterDistanceFitsTheBandAndStaysInItsRange) {
    engine::Camera& camera = MakeCamera(false);
    // 8.4 / (0.5625 x 2 tan 60 x 0.76) is about 5.67, raised to the minimum.
    EXPECT_FLOAT_EQ(StageCameraView::AirShooterCameraDistanceForAspect(&camera), 5.8f);
    struct Case {
        const char* name;
        float width, height, left, right, bottom, top;
        float expected;
    };
    // The fit uses a field of view of 120 degrees: 60 is half of it, and 2t is the view height at
    // distance 1.
    const float t = std::tan(60 * engine::Mathf::kDeg2Rad);
    // With width 1 and height 20 the height needs 9.62 and the width about 0.51, so the larger
    // distance wins. Width 40 would need 20.5 and is cut to 12.5.
    const Case cases[] = {
        {"WidthBound", 12, 0, 0.12f, 0.88f, 0, 1, 12 / (0.5625f * 2 * t * 0.76f)},
        {"HeightBound", 1, 20, 0, 1, 0.2f, 0.8f, 20 / (0.6f * 2 * t)},
        {"AboveMaximum", 40, 0, 0, 1, 0, 1, 12.5f},
        {"TinyWidthCountsAsATenth", 0, 0, 0, 1, 0, 1, 5.8f},
        {"EmptyBandTakesTheDefault", 12, 0, 0.5f, 0.5f, 0, 1, 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StageCameraView::AirShooterCameraDistanceForWorldBounds(&camera, c.width, c.height, c.left, c.right,
                                                                            c.bottom, c.top),
                    c.expected, 1e-3f)
            << c.name;
}

TEST_F(StageCameraViewTest, WithoutCameraTheDistanceTakesASquareScreen) {
    const float t = std::tan(60 * engine::Mathf::kDeg2Rad);
    EXPECT_NEAR(StageCameraView::AirShooterCameraDistanceForWorldWidth(nullptr, 30, 0, 1), 30 / (2 * t), 1e-3f);
}

TEST_F(StageCameraViewTest, FittingMovesAPerspectiveCameraAndGrowsAnOrthographicOne) {
    StageCameraView::FitAirShooterCameraToWorldBounds(nullptr, 8, 8, 0, 1, 0, 1);

    engine::Camera& perspective = MakeCamera(false, {3, 4, -1});
    StageCameraView::FitAirShooterCameraToWorldBounds(&perspective, 40, 0, 0, 1, 0, 1);
    EXPECT_EQ(perspective.fieldOfView, 120);
    ExpectNear(perspective.GetTransform().Position(), {3, 4, -12.5f});

    engine::Camera& orthographic = MakeCamera(true);
    orthographic.orthographicSize = 3;
    // The area needs a size of 4 / (0.5625 x 2 x 0.76) = 4.68, so the minimum of 8 decides.
    StageCameraView::FitAirShooterCameraToWorldBounds(&orthographic, 4, 4, 0.12f, 0.88f, 0, 1);
    EXPECT_EQ(orthographic.orthographicSize, 8);
    StageCameraView::FitAirShooterCameraToWorldBounds(&orthographic, 12, 0, 0.12f, 0.88f, 0, 1);
    EXPECT_NEAR(orthographic.orthographicSize, 12 / (0.5625f * 2 * 0.76f), 1e-3f);
    // Half the screen must hold 30, so the full view is 60 high and the size, half of that, is 30.
    StageCameraView::FitAirShooterCameraToWorldBounds(&orthographic, 1, 30, 0, 1, 0, 0.5f);
    EXPECT_NEAR(orthographic.orthographicSize, 30, 1e-3f);
}

}  // namespace
}  // namespace quorbit
