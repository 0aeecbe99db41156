#include <optional>

#include "actors/PlayerModel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"

namespace quorbit {

namespace {

// The primary pointer: the first touch, else the left mouse button.
bool PointerPressedThisFrame() {
    for (const engine::InputEvent& event : engine::Input::Events()) {
        if (event.type == engine::InputEventType::PointerDown &&
            (event.pointerId == 0 || event.pointerId == engine::Input::MouseLeft)) {
            return true;
        }
    }
    return false;
}

bool PointerHeld() { return engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(0); }

engine::Vector2 PointerPosition() {
    return engine::Input::TouchCount() > 0 ? engine::Input::Touches().front().position : engine::Input::MousePosition();
}

bool PointerOverInterface(engine::Vector2 position) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && !events->RaycastAll(position).empty();
}

}  // namespace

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
        if (!joystickInputActive_) {
            shooterXVelocity_ = 0;
            shooterDragOffsetX_ = playerPosition.x;
            shooterTargetX_ = playerPosition.x;
        }
        shooterInputActive_ = true;
        joystickInputActive_ = true;
        const engine::Vector3 delta = ScreenToWorld(*joystick) - ScreenToWorld({0, 0});
        shooterTargetX_ = shooterDragOffsetX_ + delta.x;
        if (FreeMoving()) invasionPointerWorldPosition_ = playerPosition + delta;
        return;
    }
    joystickInputActive_ = false;
    if (PointerPressedThisFrame()) {
        const engine::Vector2 position = PointerPosition();
        if (PointerOverInterface(position) && !inputHooks_.TutorialActive()) {
            shooterInputActive_ = false;
            return;
        }
        shooterInputActive_ = true;
        const engine::Vector3 world = ScreenToWorld(position);
        invasionPointerWorldPosition_ = world;
        shooterDragOffsetX_ = playerPosition.x - world.x;
        shooterTargetX_ = playerPosition.x;
    }
    if (!PointerHeld()) {
        shooterInputActive_ = false;
    } else if (shooterInputActive_) {
        // The player keeps its offset from the finger instead of jumping under it.
        const engine::Vector3 world = ScreenToWorld(PointerPosition());
        invasionPointerWorldPosition_ = world;
        shooterTargetX_ = world.x + shooterDragOffsetX_;
    }
}

engine::Vector3 AirShooterControl::ScreenToWorld(engine::Vector2 screenPosition) {
    const engine::Camera* camera = Camera();
    if (!camera) {
        const PlayerModel* player = Player();
        return player ? player->Position : engine::Vector3{};
    }
    const engine::Vector3 cameraPosition = camera->GetTransform().Position();
    const float depth = camera->WorldToScreenPoint({cameraPosition.x, cameraPosition.y, 0}).z;
    engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
    world.z = 0;
    return world;
}

}  // namespace quorbit
