/*
 * Checks where the player is sent when it leaves the stage. Without a camera the exit lies a fixed
 * distance from the player; with one it lies past the edge of the view by a margin in viewport
 * units, widened if need be to clear the sprite. The extent comes from the player's view, so it is
 * zero until a player is spawned.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "game/actors/controller/ControllerFixture.h"
#include "support/ExpectVector.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

using testing_support::ExpectNear;

// An orthographic camera 16 units high and 9 wide, centred on the origin.
class CombatActorExitTest : public ControllerFixture {
protected:
    engine::Camera& MakeCamera() {
        engine::GameObject& object = engine::GameObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 8;
        // The orthographic size is half the height, so the half width is 8 * 9 / 16 = 4.5.
        camera.SetAspect(9.f / 16.f);
        return camera;
    }
};

TEST_F(CombatActorExitTest, WithoutACameraThePlayerLeavesTheExitDistanceAway) {
    CombatActorController& actors = Make();
    actors.SpawnPlayer();
    const float distance = StageFieldTuning::StageClearExitDistance();
    ExpectNear(actors.PlayerExitPosition(nullptr, {}, 0.15f), start + engine::Vector3{0, distance, 0}, 1e-4f);
    // A direction of length 3 still gives a single exit distance, so its length does not count.
    ExpectNear(actors.PlayerExitPosition(nullptr, {3, 0, 0}, 0.15f), start + engine::Vector3{distance, 0, 0},
                        1e-4f);
}

struct ExitCase {
    const char* name;
    engine::Vector3 direction;
    float margin;
    // Measured from the origin: up is 8 + 0.5 * 16 = 16. On the diagonal the side's limit, 4.5 +
    // 0.5 * 9 = 9, comes before the top's 16, so both coordinates stop at 9.
    engine::Vector3 expected;
};

class CombatActorCameraExitTest : public CombatActorExitTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(CombatActorCameraExitTest, LeavesTheViewBeyondTheMargin) {
    const ExitCase& c = GetParam();
    engine::Camera& camera = MakeCamera();
    CombatActorController& actors = Make();
    actors.SpawnPlayer();
    actors.SetPlayerPosition({});
    ExpectNear(actors.PlayerExitPosition(&camera, c.direction, c.margin), c.expected, 1e-3f);
}

// A margin of 0.5 viewports is half a view beyond the edge: 8 units up, 4.5 to the side.
INSTANTIATE_TEST_SUITE_P(Directions, CombatActorCameraExitTest,
                         testing::Values(ExitCase{"ZeroIsStraightUp", {}, 0.5f, {0, 16, 0}},
                                         ExitCase{"Down", {0, -2, 0}, 0.5f, {0, -16, 0}},
                                         ExitCase{"TheNearerSideWins", {1, 1, 0}, 0.5f, {9, 9, 0}}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(CombatActorExitTest, TheSpritesExtentWidensASmallMargin) {
    engine::Camera& camera = MakeCamera();
    CombatActorController& actors = Make();
    actors.SpawnPlayer();
    actors.SetPlayerPosition({});
    const float extent = actors.PlayerViewportExtent(camera, camera.WorldToViewportPoint({}));
    ASSERT_GT(extent, 0);
    const engine::Vector3 exit = actors.PlayerExitPosition(&camera, {0, 1, 0}, 0);
    // The top edge is at viewport y 1; with a zero margin, the extent and padding alone carry the
    // exit past it.
    EXPECT_NEAR(camera.WorldToViewportPoint(exit).y, 1 + extent + CombatActorController::ExitExtentPadding, 1e-4f);
}

TEST_F(CombatActorExitTest, WithoutAPlayerViewTheExtentIsZero) {
    engine::Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(Make().PlayerViewportExtent(camera, {0.5f, 0.5f, 10}), 0);
}

}  // namespace
}  // namespace quorbit
