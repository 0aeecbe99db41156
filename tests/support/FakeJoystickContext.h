#pragma once
// The mode switcher's answers as a test sets them: a controller up on the idle stage field, not switching.

#include "stage/input/JoystickInput.h"

namespace testing_support {

struct FakeJoystickContext final : quorbit::IJoystickContext {
    bool controller = true;
    bool switching = false;
    bool stageField = true;
    quorbit::ContentType content = quorbit::ContentType::Idle;

    bool HasContentController() const override { return controller; }
    bool IsSwitching() const override { return switching; }
    bool OnStageField() const override { return stageField; }
    quorbit::ContentType CurrentContent() const override { return content; }
};

}  // namespace testing_support
