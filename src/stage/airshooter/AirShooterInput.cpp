/*
 * Turns the joystick or the primary pointer into a goal: an x for sideways movement and a world
 * point for the free-moving contents. A held joystick comes first and ends the call before the
 * pointer is read. The player is not moved here; the movement code reads the goal while
 * shooterInputActive_ is set.
 */
#include <optional>

#include "actors/PlayerModel.h"
#include "stage/PrimaryPointer.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "world/camera/StageCameraView.h"

namespace quorbit {

void AirShooterControl::ResetAirShooterInput() {
    shooterInputActive_ = false;
    joystickInputActive_ = false;
    shooterTargetX_ = field_.StartPosition().x;
    shooterDragOffsetX_ = 0;
    shooterXVelocity_ = 0;
    ClearAutoTarget();
}

void AirShooterControl::HandleAirShooterInput() {
    const PlayerModel* player = Player();
    const engine::Vector3 playerPosition = player ? player->Position : field_.StartPosition();
    if (const std::optional<engine::Vector2> joystick = inputHooks_.Joystick()) {
        // On the first joystick call the offset stores the player's x as an anchor. Grabbed at 1.5
        // with a displacement worth 0.8 world units, the goal stays 2.3 however far the player has
        // already slid.
        if (!joystickInputActive_) {
            shooterXVelocity_ = 0;
            shooterDragOffsetX_ = playerPosition.x;
            shooterTargetX_ = playerPosition.x;
        }
        shooterInputActive_ = true;
        joystickInputActive_ = true;
        // Subtracting the converted screen origin leaves a pure displacement in world units;
        // without a camera both points are the same and it is zero.
        const engine::Vector3 delta = ScreenToWorld(*joystick) - ScreenToWorld({0, 0});
        shooterTargetX_ = shooterDragOffsetX_ + delta.x;
        if (FreeMoving()) invasionPointerWorldPosition_ = playerPosition + delta;
        return;
    }
    joystickInputActive_ = false;
    if (const std::optional<engine::Vector2> press = PrimaryPointer::Press()) {
        // A press ignored here stays ignored while held, because holding alone does not set
        // shooterInputActive_.
        if (PrimaryPointer::OverInterface(*press) && !inputHooks_.TutorialActive()) {
            shooterInputActive_ = false;
            return;
        }
        shooterInputActive_ = true;
        const engine::Vector3 world = ScreenToWorld(*press);
        invasionPointerWorldPosition_ = world;
        // A player at 1 and a finger at 3 give an offset of -2, so dragging to 3.5 asks for 1.5.
        // The free-moving contents use the finger's point itself, without this offset.
        shooterDragOffsetX_ = playerPosition.x - world.x;
        shooterTargetX_ = playerPosition.x;
    }
    if (!PrimaryPointer::Held()) {
        shooterInputActive_ = false;
    } else if (shooterInputActive_) {
        // The player keeps its offset from the finger instead of jumping under it.
        const engine::Vector3 world = ScreenToWorld(PrimaryPointer::Position());
        invasionPointerWorldPosition_ = world;
        shooterTargetX_ = world.x + shooterDragOffsetX_;
    }
}

engine::Vector3 AirShooterControl::ScreenToWorld(engine::Vector2 screenPosition) {
    if (const engine::Camera* camera = Camera()) return StageCameraView::ScreenToFieldPoint(*camera, screenPosition);
    const PlayerModel* player = Player();
    return player ? player->Position : engine::Vector3{};
}

}  // namespace quorbit
