#pragma once
// The floating joystick as the fields read it: the active joystick's drag and direction while a pointer
// holds it, and the override a field that is not a stage field switches on.

#include "stage/input/JoystickInput.h"

namespace quorbit {

class FloatingJoystickInput final : public IJoystickInput {
public:
    std::optional<engine::Vector2> ScreenDelta() const override;
    std::optional<engine::Vector2> Direction() const override;
    void AllowModuleInputOverride(bool allow) override;
};

}  // namespace quorbit
