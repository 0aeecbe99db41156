#pragma once
// What the air shooter's steering reads beside the pointer: the floating joystick and the movement
// tutorial, installed by whoever builds them. An empty hook answers "no joystick input" and "tutorial
// not running".
#include <functional>
#include <optional>

#include "engine/math/Vector.h"

namespace quorbit {

struct AirShooterInputHooks {
    // The held joystick's displacement from its origin in screen pixels; none while no joystick is held.
    std::function<std::optional<engine::Vector2>()> JoystickScreenDelta;
    // The movement tutorial runs; it has been completed.
    std::function<bool()> MovementTutorialActive;
    std::function<bool()> MovementTutorialCompleted;

    std::optional<engine::Vector2> Joystick() const {
        return JoystickScreenDelta ? JoystickScreenDelta() : std::nullopt;
    }
    bool TutorialActive() const { return MovementTutorialActive && MovementTutorialActive(); }
    // Running and not yet completed: the player does not move or aim by itself.
    bool TutorialHoldsPlayer() const {
        return TutorialActive() && !(MovementTutorialCompleted && MovementTutorialCompleted());
    }
};

}  // namespace quorbit
