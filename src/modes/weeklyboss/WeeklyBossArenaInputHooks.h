#pragma once
// What the weekly boss arena reads of the floating joystick, installed by whoever builds the joystick. An
// empty hook answers "no pointer" and ignores the override switch.

#include <functional>
#include <optional>

#include "engine/math/Vector.h"

namespace quorbit {

struct WeeklyBossArenaInputHooks {
    // The held joystick's direction; none while no pointer holds it.
    std::function<std::optional<engine::Vector2>()> JoystickDirection;
    // Lets the joystick take input on a module's field: on while the arena is entered.
    std::function<void(bool allow)> SetModuleInputOverride;

    std::optional<engine::Vector2> Direction() const { return JoystickDirection ? JoystickDirection() : std::nullopt; }
    void AllowModuleInputOverride(bool allow) const {
        if (SetModuleInputOverride) SetModuleInputOverride(allow);
    }
};

}  // namespace quorbit
