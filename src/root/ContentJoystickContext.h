#pragma once
// What the joystick asks of the mode switcher, answered from the service root's content controller. It
// never initialises the root: without one there is no controller.

#include "stage/input/JoystickInput.h"

namespace quorbit {

class ContentJoystickContext final : public IJoystickContext {
public:
    bool HasContentController() const override;
    bool IsSwitching() const override;
    bool OnStageField() const override;
    ContentType CurrentContent() const override;
};

}  // namespace quorbit
