/*
 * Answers the joystick by looking the content controller up afresh on each call, so nothing is
 * cached across a teardown of the root.
 */
#include "root/ContentJoystickContext.h"

#include "modes/ContentController.h"
#include "root/Main.h"
#include "stage/StageField.h"

namespace quorbit {

namespace {

// The check comes first because Main::Content() would initialise a missing root.
const ContentController* Controller() { return Main::IsInitialized() ? Main::Content() : nullptr; }

}  // namespace

bool ContentJoystickContext::HasContentController() const { return Controller() != nullptr; }

bool ContentJoystickContext::IsSwitching() const { return Main::IsContentSwitching(); }

bool ContentJoystickContext::OnStageField() const {
    const ContentController* controller = Controller();
    return controller && dynamic_cast<const StageField*>(controller->CurrentModule()) != nullptr;
}

// Idle also stands for no controller; HasContentController tells the two apart.
ContentType ContentJoystickContext::CurrentContent() const {
    const ContentController* controller = Controller();
    return controller ? controller->CurrentContent() : ContentType::Idle;
}

}  // namespace quorbit
