/*
 * Checks the camera's conversions between world, viewport and screen points, its rays, and the
 * choice of the main camera. Viewport points run from 0 to 1 across the view and screen points are
 * pixels; both carry the depth along the camera's forward in z. The expected numbers follow from
 * the half height of the view, which is the orthographic size or grows with depth in perspective,
 * and from the aspect, which gives the half width.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class CameraTest : public testing_support::EngineTest {
protected:
    // Creates a new object per call and returns its component by reference; the object owns the
    // component, so the reference is good only while the object lives. The camera is not tagged
    // main.
    static Camera& MakeCamera(bool orthographic, Vector3 position = {}, Quaternion rotation = Quaternion::Identity(),
                              const char* name = "Camera") {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        return camera;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST_F(CameraTest, WorldViewportRoundTripsForBothKindsAndAnyPose) {
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    const Pose poses[] = {
        {{0, 0, -10}, Quaternion::Identity()},
        {{3, -2, 5}, Quaternion::Euler(20, -35, 15)},
        {{0, 8, 0}, Quaternion::Euler(90, 0, 0)},
    };
    // The list has the centre, two corners and a point outside the view; conversions must not
    // clamp, or the last one would not come back unchanged. Depths are above zero, because at
    // depth 0 a perspective view shrinks to a single point.
    const Vector3 viewportPoints[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 25}, {0.12f, 0.88f, 4}, {1.4f, -0.3f, 7}};
    for (const bool orthographic : {true, false}) {
        for (const Pose& pose : poses) {
            Camera& camera = MakeCamera(orthographic, pose.position, pose.rotation);
            for (const Vector3 viewport : viewportPoints) {
                SCOPED_TRACE(::testing::Message() << (orthographic ? "orthographic" : "perspective") << " at ("
                                                  << viewport.x << ", " << viewport.y << ", " << viewport.z << ")");
                const Vector3 world = camera.ViewportToWorldPoint(viewport);
                ExpectNear(camera.WorldToViewportPoint(world), viewport);
                // Starting from the world point as well catches an error that the first direction
                // alone would cancel out.
                ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
            }
        }
    }
}

TEST_F(CameraTest, ViewportCornersSpanTheViewAtTheDepth) {
    Camera& orthographic = MakeCamera(true, {1, 2, -10});
    orthographic.orthographicSize = 5;
    orthographic.SetAspect(0.5f);
    // Half height 5, half width 2.5, whatever the depth.
    ExpectNear(orthographic.ViewportToWorldPoint({1, 1, 10}), {3.5f, 7, 0});
    // The lower left corner: 1 - 2.5 = -1.5, 2 - 5 = -3 and -10 + 3 = -7.
    ExpectNear(orthographic.ViewportToWorldPoint({0, 0, 3}), {-1.5f, -3, -7});

    Camera& perspective = MakeCamera(false);
    perspective.fieldOfView = 90;
    // The field of view is the vertical one, so the aspect widens x: at depth 4 the half height is
    // 4 and the half width 8.
    perspective.SetAspect(2);
    // tan(45 degrees) = 1: the half height equals the depth.
    ExpectNear(perspective.ViewportToWorldPoint({1, 0.5f, 4}), {8, 0, 4});
    ExpectNear(perspective.ViewportToWorldPoint({0.5f, 0, 4}), {0, -4, 4});
    // At depth 6 the half width is 12 and the half height 6, so this point is the upper left
    // corner.
    ExpectNear(perspective.WorldToViewportPoint({-12, 6, 6}), {0, 1, 6});
}

TEST_F(CameraTest, DepthIsPositiveInFrontAndNegativeBehindAlongTheForward) {
    for (const bool orthographic : {true, false}) {
        // Turned half round about y: it looks along -z.
        Camera& camera = MakeCamera(orthographic, {0, 0, 5}, Quaternion::Euler(0, 180, 0));
        // Seen from z = 5 towards -z, a point at z = 0 lies 5 ahead, z = 9 lies 4 behind and z =
        // -2 lies 7 ahead. The x and y offsets do not change the depth.
        EXPECT_NEAR(camera.WorldToViewportPoint({1, 1, 0}).z, 5, 1e-4f);
        EXPECT_NEAR(camera.WorldToViewportPoint({1, 1, 9}).z, -4, 1e-4f);
        EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -2}).z, 7, 1e-4f);
    }
}

TEST_F(CameraTest, RayThroughViewportPointMeetsThePlaneAtThatViewportPoint) {
    Camera& perspective = MakeCamera(false, {2, 1, -10});
    perspective.fieldOfView = 60;
    perspective.SetAspect(0.5625f);
    const engine::Ray ray = perspective.ViewportPointToRay({0.75f, 0.25f, 0});
    EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
    EXPECT_NEAR(ray.origin.z, -10 + perspective.nearClipPlane, 1e-4f) << "the ray starts on the near plane";
    // Solves origin.z + t * direction.z = 0 for t, the distance along the ray to the plane z = 0.
    // The direction must not be parallel to that plane.
    const Vector3 hit = ray.GetPoint(-ray.origin.z / ray.direction.z);
    // Half height at depth 10 is 10 tan 30; the point is a quarter of the full view off centre.
    const float halfHeight = 10 * std::tan(30 * engine::Mathf::kDeg2Rad);
    // 0.75 and 0.25 lie halfway from the centre to the right and lower edges. With a half height
    // of about 5.77 and a half width of about 3.25 the hit is near (3.62, -1.89, 0).
    ExpectNear(hit, {2 + 0.5f * halfHeight * 0.5625f, 1 - 0.5f * halfHeight, 0});

    Camera& orthographic = MakeCamera(true, {0, 0, -10}, Quaternion::Euler(0, 0, 90));
    orthographic.orthographicSize = 4;
    orthographic.SetAspect(1);
    // The middle of the right edge is 4 units along the camera's right axis. The ray starts on the
    // near plane, so the remaining distance to z = 0 is 10 less the near distance.
    const engine::Ray straight = orthographic.ViewportPointToRay({1, 0.5f, 0});
    ExpectNear(straight.direction, {0, 0, 1});
    // Rolled a quarter turn: the view's right edge points up.
    ExpectNear(straight.GetPoint(10 - orthographic.nearClipPlane), {0, 4, 0});
}

TEST_F(CameraTest, ScreenPointsArePixelsOfTheScreenAndAspectFollowsItUnlessSet) {
    engine::Screen::SetSize(1080, 1920);
    Camera& camera = MakeCamera(true, {0, 0, -10});
    // With a half height of 8 and an aspect of 1080 / 1920 = 0.5625 the half width is 4.5.
    camera.orthographicSize = 8;
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // The lower right corner of the view maps to pixel (1080, 0): screen y counts upwards from the
    // bottom.
    ExpectNear(camera.WorldToScreenPoint({4.5f, -8, 0}), {1080, 0, 10});
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 10}), {4.5f, 8, 0});
    // 270 / 1080 and 480 / 1920 are both 0.25, and the depth passes through unchanged.
    ExpectNear(camera.ScreenToViewportPoint({270, 480, 3}), {0.25f, 0.25f, 3});
    ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.25f, 3}), {270, 480, 3});

    engine::Screen::SetSize(1536, 2048);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.75f) << "a new screen size changes the aspect at once";
    // From here the aspect is fixed and no longer follows the screen, until ResetAspect gives it
    // back.
    camera.SetAspect(2);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.75f);
    engine::Screen::SetSize(0, 0);
    EXPECT_TRUE(std::isfinite(camera.Aspect())) << "a screen without size does not divide by zero";
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created ahead of the others but left untagged, so being first in the list is not enough to
    // become main.
    Camera& untagged = MakeCamera(true, {}, Quaternion::Identity(), "Ui");
    Camera& first = MakeCamera(true, {}, Quaternion::Identity(), "First");
    Camera& second = MakeCamera(false, {}, Quaternion::Identity(), "Second");
    // With both tagged, the one enabled earlier wins; no error comes from having two.
    first.isMain = second.isMain = true;
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&untagged, &first, &second}));

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Switching off the object counts like disabling the camera: it leaves both Main and the list
    // of all cameras.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&untagged}));

    // second comes back before first, which reverses their order in the list.
    second.GetGameObject().SetActive(true);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "enable order decides, not creation order";
    engine::SceneGraph::Destroy(&second.GetGameObject());
    // The destruction is carried out by the time this frame ends, so the check comes after it.
    Frame();
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, TemplateFieldsSetTheProjection) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find("Camera");
    ASSERT_NE(type, nullptr);
    GameObject& object = GameObject::Create("Camera");
    // The component is added to an active object first and gets its fields afterwards, so isMain
    // must take effect on a camera that is already enabled.
    type->setFields(type->add(object), nlohmann::json::parse(R"({"orthographic": true, "orthographicSize": 9.6,
        "isMain": true, "clearFlags": "SolidColor", "backgroundColor": {"r": 0, "g": 0, "b": 0, "a": 0},
        "aspect": 0.5})"));
    // Found through Main rather than through the object, which also proves that the tag was read.
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, engine::Color::Clear());
    // An aspect in the template acts as a set one and replaces the screen's.
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "fields the template leaves out keep their defaults";
}

}  // namespace
