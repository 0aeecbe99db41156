// Steering by pointer on the idle stage: the drag keeps its offset, a press over the interface does not
// steer, a release hands back to the automatic movement in the same frame, and the band holds the player.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Input.h"
#include "game/stage/airshooter/AirShooterTest.h"
#include "progression/MovementSpeedRules.h"
#include "support/UiDriver.h"
#include "world/camera/ResolutionIndependentMovement.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

class AirShooterSteeringTest : public AirShooterTest {
protected:
    // Runs again for each case of a table, so the wave is in play and no pointer is held down by
    // the test when it presses.
    void SetUp() override {
        AirShooterTest::SetUp();
        EnterStage(3);
        PlayIntros();
    }

    PlayerModel& Player() const { return *actors_->player; }

    // The screen pixel over the world point on the field's plane.
    engine::Vector2 ScreenAt(float worldX, float worldY) const {
        // Going through the camera lets the tests state finger positions in world units, whatever
        // the screen size.
        const engine::Vector3 screen = camera_->WorldToScreenPoint({worldX, worldY, 0});
        return {screen.x, screen.y};
    }
    void PressAt(float worldX) const { engine::Input::PointerDown(0, ScreenAt(worldX, Player().Position.y)); }
    void DragTo(float worldX) const { engine::Input::PointerMove(0, ScreenAt(worldX, Player().Position.y)); }
    void Release() const { engine::Input::PointerUp(0, ScreenAt(0, 0)); }

    // The fastest sideways speed of the automatic movement.
    float AutoWorldSpeed() const {
        // The tuned speed is turned into world units through the camera, the spawn band and the
        // padding, so it has to be worked out from the live camera and not read from the tuning as
        // it stands.
        return ResolutionIndependentMovement::HorizontalWorldSpeed(
            camera_, Player().Position.z,
            MovementSpeedRules::AutoMoveSpeed(StageFieldTuning::AirShooterAutoMaxSpeed(), 1),
            StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight(),
            StageFieldTuning::AirShooterScreenPadding());
    }
};

// Pressing 1 left of the player fixes an offset of +1. A finger at -1.5 from the start then holds
// the player at -0.5, and one at -0.2 holds it at +0.8. The 60 frames give the player time to
// catch up with the finger.
TEST_F(AirShooterSteeringTest, ADragKeepsThePlayerAtItsOffsetFromTheFinger) {
    const float startX = Player().Position.x;
    PressAt(startX - 1);
    Frame();
    ASSERT_TRUE(control_->ShooterInputActive());

    DragTo(startX - 1.5f);
    Frames(60);
    EXPECT_NEAR(Player().Position.x, startX - 0.5f, 1e-3f);
    DragTo(startX - 0.2f);
    Frames(60);
    EXPECT_NEAR(Player().Position.x, startX + 0.8f, 1e-3f);
}

TEST_F(AirShooterSteeringTest, APressOverTheInterfaceSteersOnlyWhileTheMovementTutorialRuns) {
    struct Case {
        bool overInterface;
        bool tutorial;
        bool steers;
    };
    // The third case differs from the second by the tutorial alone, which shows that the tutorial
    // lifts the block by the interface.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "over interface " << c.overInterface << " tutorial " << c.tutorial);
        SetUp();
        if (c.overInterface) {
            // The image is large enough to lie under the press wherever the player stands, and it
            // has to exist before the press.
            engine::GameObject& canvas = testing_support::UiDriver::CreateCanvas("Hud");
            testing_support::UiDriver::CreateImage("Button", canvas, {0, 0}, {4000, 4000});
        }
        if (c.tutorial) control_->SetInputHooks({.MovementTutorialActive = [] { return true; }});
        PressAt(Player().Position.x);
        Frame();
        EXPECT_EQ(control_->ShooterInputActive(), c.steers);
    }
}

TEST_F(AirShooterSteeringTest, ReleasingHandsBackToTheAutomaticMovementInTheSameFrame) {
    const float startX = Player().Position.x;
    // One target in play, left of where the finger holds the player.
    const auto& wave = control_->AirWaveTargets();
    // The whole wave goes out of reach first, then one target comes back, so the auto-target after
    // the release can be no other.
    for (const auto& target : wave) Place(*target, target->Position() + engine::Vector3{0, 40, 0});
    Place(*wave[0], Player().Position + engine::Vector3{-1.5f, 3, 0});
    PressAt(startX);
    Frame();
    DragTo(startX + 2);
    Frames(60);
    const float heldX = Player().Position.x;
    ASSERT_NEAR(heldX, startX + 2, 1e-3f);

    // Held, the player would stay; released, it slides towards the target at the automatic speed.
    Release();
    // A single frame has to do both: drop the pointer steering and take the first automatic step.
    // If the hand-over took a frame longer, the step below would be 0.
    Frame();
    EXPECT_FALSE(control_->ShooterInputActive());
    EXPECT_EQ(control_->AirAutoTarget(), wave[0].get());
    // Positive means to the left, towards the target, which is 3.5 away by now: the finger holds
    // the player at +2 and the target stands at -1.5. The upper limit is one sixtieth of a second
    // at the full automatic speed, so a jump to the target fails.
    const float step = heldX - Player().Position.x;
    EXPECT_GT(step, 1e-4f);
    EXPECT_LE(step, AutoWorldSpeed() / 60);
}

TEST_F(AirShooterSteeringTest, ThePlayerNeverLeavesTheResponsiveBandLessThePadding) {
    // The limits are built in the order the movement needs them: the tuned viewport edges are
    // fitted to the camera, turned into world x at the player's depth, and then narrowed by the
    // padding on both sides.
    const HorizontalRange band = ResolutionIndependentMovement::ResponsiveHorizontalViewport(
        camera_, StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight());
    const HorizontalRange world =
        ResolutionIndependentMovement::HorizontalWorldBounds(camera_, Player().Position.z, band.Left, band.Right);
    const float padding = StageFieldTuning::AirShooterScreenPadding();
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        PressAt(Player().Position.x);
        Frame();
        // The press was on the player itself, so the offset is 0 and the finger ends far past the
        // band. The limits are checked in every frame, because a brief overshoot on the way would
        // not show in the final position.
        DragTo(Player().Position.x + side * 50);
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
            EXPECT_GE(Player().Position.x, world.Left + padding - 1e-4f);
            EXPECT_LE(Player().Position.x, world.Right - padding + 1e-4f);
        }
        EXPECT_NEAR(Player().Position.x, side > 0 ? world.Right - padding : world.Left + padding, 1e-4f);
        // Without the release the next side would continue this drag; a new press takes its offset
        // from where the player is then.
        Release();
        Frame();
    }
}

}  // namespace
}  // namespace quorbit
