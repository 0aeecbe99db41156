/*
 * Checks how the stage camera is placed over a player. CameraPosition turns a path layout into a
 * target, ClampToFloor keeps the view on the floor, and the follow methods move the camera,
 * gliding or at once, while its z stays. A controller instance carries the glide velocity, the
 * combat lead and the lead's release time from call to call, so the order of follow calls inside a
 * test matters. The default tuning applies unless a test loads its own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Transform.h"
#include "game/world/camera/StageCameraTest.h"
#include "support/ExpectVector.h"
#include "world/camera/StageFieldCameraController.h"

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;
using StageFieldCameraControllerTest = StageCameraTest;

using testing_support::ExpectNear;

Vector3 PositionOf(const engine::Camera& camera) { return camera.GetTransform().Position(); }

TEST_F(StageFieldCameraControllerTest, ConfigureMakesAnOrthographicCameraNoSmallerThanTheTuning) {
    StageFieldCameraController::Configure(nullptr);
    engine::Camera& camera = MakeCamera(false);
    camera.orthographicSize = 3;
    StageFieldCameraController::Configure(&camera);
    EXPECT_TRUE(camera.orthographic);
    EXPECT_EQ(camera.orthographicSize, 8);
    EXPECT_EQ(camera.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera.backgroundColor, engine::Color::Clear());
    camera.orthographicSize = 11;
    StageFieldCameraController::Configure(&camera);
    EXPECT_EQ(camera.orthographicSize, 11);

    camera.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    StageFieldCameraController::ResetRoll(&camera);
    EXPECT_EQ(camera.GetTransform().Rotation(), engine::Quaternion::Identity());
}

TEST_F(StageFieldCameraControllerTest, CameraPositionFollowsThePathOfEachLayout) {
    engine::Camera& camera = MakeCamera(true);
    const Vector3 player{1, 2, 0};
    // The player stands at 0.28 of an 8-high half view: the camera centre is 0.44 x 8 above it.
    const float playerCameraY = 2 + 8 * 0.44f;
    struct Case {
        const char* name;
        StageCameraPath path;
        Vector3 expected;
    };
    // The horizontal case looks 5.5 ahead of the player: 1 + 5.5 = 6.5. The half view is 4.5 x 8,
    // so a floor starting at y 0 allows no centre below 8, and a floor 8 wide is narrower than the
    // view and is centred at x 4.
    const Case cases[] = {
        {"Circular", {.Direction = {0, 1, 0}, .Circular = true}, {1, 2, -5}},
        {"Vertical", {.Direction = {0, 1, 0}}, {0, playerCameraY, -5}},
        {"VerticalFollowingSideways", {.Direction = {0, 1, 0}, .FollowPlayerX = true}, {1, playerCameraY, -5}},
        {"Horizontal", {.Direction = {1, 0, 0}, .HorizontalPath = true}, {6.5f, 0, -5}},
        {"DiagonalHasNoForwardOffset", {.Direction = {1, 0, 0}, .DiagonalLayout = true}, {1, 2, -5}},
        {"DiagonalOnAFloor",
         {.Direction = {1, 0, 0}, .DiagonalLayout = true, .FloorArea = MapFloorArea(-10, 10, 0, 40)},
         {1, 8, -5}},
        // The floor keeps the view on it; the vertical follow still places the player by its own y.
        {"VerticalOnAFloor",
         {.Direction = {0, 1, 0}, .FollowPlayerX = true, .FloorArea = MapFloorArea(0, 8, -20, 20)},
         {4, playerCameraY, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(StageFieldCameraController::CameraPosition(&camera, player, -5, c.path), c.expected);
    }
}

TEST_F(StageFieldCameraControllerTest, PerspectiveOrMissingCameraTakesTheClampedY) {
    engine::Camera& perspective = MakeCamera(false);
    // Without an orthographic half view, y is the player's 2 plus the forward offset of 5.5, not
    // the anchored 5.52.
    const StageCameraPath vertical{.Direction = {0, 1, 0}};
    ExpectNear(StageFieldCameraController::CameraPosition(&perspective, {1, 2, 0}, -5, vertical), {0, 7.5f, -5});
    ExpectNear(StageFieldCameraController::CameraPosition(nullptr, {1, 2, 0}, -5, vertical), {0, 7.5f, -5});

    // A viewport height of -1 counts as 0, the bottom edge, so the camera sits a whole half view
    // above the player: 2 + 8. This config replaces the default tuning, so it is loaded after the
    // checks that rely on that.
    UseStageConfig(R"({"_layout": {}, "_camera": {"_airShooterPlayerViewportY": -1}, "_flow": {}, "_pool": {},
        "_airShooter": {}, "_visual": {}})");
    engine::Camera& orthographic = MakeCamera(true);
    EXPECT_FLOAT_EQ(StageFieldCameraController::PlayerCameraY(&orthographic, 2, 0), 10);
}

TEST_F(StageFieldCameraControllerTest, ClampToFloorKeepsTheViewOnTheFloorOrCentresIt) {
    engine::Camera& camera = MakeCamera(true);
    camera.SetAspect(0.5f);  // half view 4 x 8
    const MapFloorArea floor(-10, 10, -20, 20);
    // The centre may range over x -6 to 6 and y -12 to 12, the floor less half a view on each
    // side; z is passed through.
    ExpectNear(StageFieldCameraController::ClampToFloor(&camera, {9, -19, 3}, floor), {6, -12, 3});
    ExpectNear(StageFieldCameraController::ClampToFloor(&camera, {1, 2, 3}, floor), {1, 2, 3});
    // Narrower than the view: centred on the floor.
    const MapFloorArea narrow(2, 6, 0, 10);
    ExpectNear(StageFieldCameraController::ClampToFloor(&camera, {9, 30, 0}, narrow), {4, 5, 0});
    ExpectNear(StageFieldCameraController::ClampToFloor(nullptr, {9, 30, 0}, narrow), {9, 30, 0});
    // A view exactly as wide as the floor fits at the one centre.
    EXPECT_EQ(StageFieldCameraController::ClampCenter(7, 0, 8, 4), 4);
}

TEST_F(StageFieldCameraControllerTest, FollowGlidesAndImmediatePlacesAtRest) {
    engine::Camera& camera = MakeCamera(true, {0, 0, -10});
    StageFieldCameraController controller;
    const StageCameraPath path{.Direction = {1, 0, 0}, .DiagonalLayout = true};
    // One frame must cover just part of the way and leave a velocity for the next call to continue
    // from.
    controller.Follow(&camera, {10, 0, 0}, path, 1 / 60.0f);
    const float firstStep = PositionOf(camera).x;
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(firstStep, 10);
    EXPECT_GT(controller.Velocity().x, 0);
    EXPECT_EQ(PositionOf(camera).z, -10);
    for (int i = 0; i < 600; ++i) controller.Follow(&camera, {10, 0, 0}, path, 1 / 60.0f);
    ExpectNear(PositionOf(camera), {10, 0, -10}, 1e-3f);

    // Builds up a velocity first, so the zero after the immediate placement proves that it was
    // cleared.
    controller.Follow(&camera, {-40, 3, 0}, path, 0.5f);
    EXPECT_NE(controller.Velocity(), Vector3::Zero());
    controller.FollowImmediate(&camera, {-40, 3, 0}, path);
    ExpectNear(PositionOf(camera), {-40, 3, -10});
    EXPECT_EQ(controller.Velocity(), Vector3::Zero());
}

TEST_F(StageFieldCameraControllerTest, ViewportAnchorShowsThePlayerAtTheAnchor) {
    engine::Camera& camera = MakeCamera(true, {0, 0, -10});
    camera.SetAspect(0.5f);
    StageFieldCameraController controller;
    controller.FollowViewportAnchor(&camera, {1, 2, 0}, {0.5f, 0.28f}, 0, true);
    ExpectNear(PositionOf(camera), {1, 2 + 0.44f * 8, -10});
    ExpectNear(camera.WorldToViewportPoint({1, 2, 0}), {0.5f, 0.28f, 10});
    // The anchor is clamped to the screen.
    controller.FollowViewportAnchor(&camera, {1, 2, 0}, {-1, 2}, 0, true);
    // (-1, 2) becomes (0, 1): showing the player at the top left puts the centre 4 to the right
    // and 8 below, at (5, -6).
    ExpectNear(PositionOf(camera), {5, -6, -10});
}

// Player and anchor sit at the centre of the world and the screen, so the camera's x and y are the
// combat lead alone.
class CombatLeadTest : public StageCameraTest {
protected:
    void SetUp() override {
        StageCameraTest::SetUp();
        camera_ = &MakeCamera(true, {0, 0, -10});
        camera_->SetAspect(0.5f);  // half view 4 x 8
    }

    // The fixed 0.35 is the time in seconds for which a lost aim still holds its lead.
    void Lead(std::optional<Vector3> aim, float dt, bool immediate = false, float ratio = 0.25f, float shift = 0.12f) {
        controller_.FollowCombatTargetLead(camera_, {0, 0, 0}, {0.5f, 0.5f}, aim, ratio, shift, 0.35f, dt, immediate);
    }

    engine::Camera* camera_ = nullptr;
    StageFieldCameraController controller_;
};

TEST_F(CombatLeadTest, LeadIsAShareOfTheWayClampedPerAxis) {
    struct Case {
        const char* name;
        Vector3 aim;
        float ratio, shift;
        Vector3 lead;
    };
    // A quarter of (2, -4) is (0.5, -1), and z is dropped. A shift of 0.5 is cut to 0.3, giving
    // limits of 2.4 and 4.8; a ratio of 3 is cut to 1, so the lead does not pass the aim.
    const Case cases[] = {
        {"WithinLimits", {2, -4, 5}, 0.25f, 0.12f, {0.5f, -1, 0}},
        // 0.12 of the view is 0.96 across and 1.92 up.
        {"ClampedEachAxis", {8, 40, 0}, 0.25f, 0.12f, {0.96f, 1.92f, 0}},
        {"ShiftLimitedToAThird", {100, -100, 0}, 1, 0.5f, {2.4f, -4.8f, 0}},
        {"RatioLimitedToTheAim", {2, 1, 0}, 3, 0.3f, {2, 1, 0}},
        {"NegativeShiftHoldsStill", {2, 1, 0}, 1, -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An immediate follow places the camera in one call, so the cases need no time and do not
        // build on one another.
        Lead(c.aim, 0, true, c.ratio, c.shift);
        ExpectNear(controller_.CombatLeadOffset(), c.lead);
        ExpectNear(PositionOf(*camera_), c.lead + Vector3(0, 0, -10));
    }
}

TEST_F(CombatLeadTest, LostAimHoldsTheLeadForTheReleaseDelay) {
    Lead(Vector3{2, 2, 0}, 0.1f);
    const Vector3 lead{0.5f, 0.5f, 0};
    ExpectNear(controller_.CombatLeadOffset(), lead);
    // Frames without positive time do not spend the hold.
    Lead(std::nullopt, 0);
    Lead(std::nullopt, -1);
    // Three frames spend 0.3 seconds, still under 0.35; the fourth makes 0.4 and lets go.
    for (int frame = 1; frame <= 3; ++frame) {
        Lead(std::nullopt, 0.1f);
        ExpectNear(controller_.CombatLeadOffset(), lead);
    }
    Lead(std::nullopt, 0.1f);
    EXPECT_EQ(controller_.CombatLeadOffset(), Vector3::Zero());
}

TEST_F(CombatLeadTest, ImmediateFollowWithoutAimDropsTheLeadAtOnce) {
    Lead(Vector3{2, 2, 0}, 0.1f);
    Lead(std::nullopt, 0, true);
    EXPECT_EQ(controller_.CombatLeadOffset(), Vector3::Zero());
    ExpectNear(PositionOf(*camera_), {0, 0, -10});
    // A normal frame afterwards must not bring the dropped lead back from the release hold.
    Lead(std::nullopt, 0.1f);
    EXPECT_EQ(controller_.CombatLeadOffset(), Vector3::Zero());
}

TEST_F(StageFieldCameraControllerTest, MissingCameraIsIgnored) {
    StageFieldCameraController controller;
    controller.Follow(nullptr, {}, {}, 0.1f);
    controller.FollowImmediate(nullptr, {}, {});
    controller.FollowViewportAnchor(nullptr, {}, {}, 0.1f, false);
    // This call has a usable aim, so a zero lead shows that nothing is stored without a camera.
    controller.FollowCombatTargetLead(nullptr, {}, {}, Vector3{1, 1, 0}, 1, 0.3f, 1, 0.1f, false);
    EXPECT_EQ(controller.CombatLeadOffset(), Vector3::Zero());
    EXPECT_EQ(controller.Velocity(), Vector3::Zero());
}

}  // namespace
}  // namespace quorbit
