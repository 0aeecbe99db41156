/*
 * Forwards the field's input queries to the static side of UI_FloatingJoystick and keeps no state
 * of its own; nullopt means that no pointer is held, whereas a held but unmoved stick yields a
 * zero vector.
 */
#include "ui/input/FloatingJoystickInput.h"

#include "ui/input/UI_FloatingJoystick.h"

namespace quorbit {

std::optional<engine::Vector2> FloatingJoystickInput::ScreenDelta() const {
    if (!UI_FloatingJoystick::HasInput()) return std::nullopt;
    return engine::Vector2{UI_FloatingJoystick::ActiveScreenDeltaX(), UI_FloatingJoystick::ActiveScreenDeltaY()};
}

std::optional<engine::Vector2> FloatingJoystickInput::Direction() const {
    if (!UI_FloatingJoystick::HasInput()) return std::nullopt;
    return UI_FloatingJoystick::ActiveDirection();
}

void FloatingJoystickInput::AllowModuleInputOverride(bool allow) {
    UI_FloatingJoystick::SetAllowModuleInputOverride(allow);
}

}  // namespace quorbit
