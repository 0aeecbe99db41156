#pragma once
// The on-screen joystick across the floors: the fields read it, yet it lives in the interface above them,
// and it refuses input by what the mode switcher above the fields is doing. The root installs both sides:
// the joystick as the input, the content controller's answers as the context. Without an input the fields
// see no joystick; without a context the joystick takes no input. A statics reset drops both. Main thread only.

#include <optional>

#include "core/data/ContentType.h"
#include "core/managers/PortSlot.h"
#include "engine/math/Vector.h"

namespace quorbit {

class IJoystickInput {
public:
    virtual ~IJoystickInput() = default;

    // The held joystick's drag since its press, in screen pixels; none while no pointer holds it.
    virtual std::optional<engine::Vector2> ScreenDelta() const = 0;
    // The held joystick's (horizontal, vertical) value; none while no pointer holds it.
    virtual std::optional<engine::Vector2> Direction() const = 0;
    // Lets the joystick take input on a field that is not a stage field.
    virtual void AllowModuleInputOverride(bool allow) = 0;
};

class IJoystickContext {
public:
    virtual ~IJoystickContext() = default;

    // A content controller is up.
    virtual bool HasContentController() const = 0;
    virtual bool IsSwitching() const = 0;
    // The current field is a stage field or derived from one.
    virtual bool OnStageField() const = 0;
    virtual ContentType CurrentContent() const = 0;
};

using JoystickInput = PortSlot<IJoystickInput>;
using JoystickContext = PortSlot<IJoystickContext>;

}  // namespace quorbit
