#pragma once
// A player through the booted game's login popups: taps the top popup's "btnClose" through the input
// stream, once it is shown and interactable, until the HUD's login popups are done.

#include <string>
#include <vector>

#include "core/scene/TransformFinder.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/FrameLoop.h"
#include "framework/ui/UI_Button.h"
#include "root/Main.h"
#include "support/UiDriver.h"

namespace testing_support {

class LoginPopupCloser {
public:
    // False when the sequence is not done within the seconds; a popup without a close button to tap stays.
    bool CloseAll(double maxSeconds = 60) {
        engine::FrameLoop loop;
        UiDriver driver;
        for (double waited = 0; waited < maxSeconds; waited += StepSeconds) {
            if (quorbit::UI_Hud::LoginPopupSequenceCompleted()) return true;
            if (engine::GameObject* close = TopClose()) {
                closed_.push_back(quorbit::Main::UI()->GetLatestPopup()->GetGameObject().Name());
                driver.Click(*close);
            }
            loop.RunFor(StepSeconds);
        }
        return quorbit::UI_Hud::LoginPopupSequenceCompleted();
    }

    // The popups whose close button was tapped, by object name, in order.
    const std::vector<std::string>& Closed() const { return closed_; }

private:
    static constexpr double StepSeconds = 0.25;

    // The top popup's close button while a tap on it would land; none while it opens or when none is open.
    static engine::GameObject* TopClose() {
        quorbit::UIManager* ui = quorbit::Main::UI();
        const halvicorn::UI_Popup* popup = ui ? ui->GetLatestPopup() : nullptr;
        if (!popup) return nullptr;
        engine::GameObject* close = quorbit::TransformFinder::TryChild(&popup->GetGameObject(), "btnClose");
        if (!close || !close->ActiveInHierarchy()) return nullptr;
        auto* button = close->GetComponent<halvicorn::UI_Button>();
        return button && button->IsInteractable() ? close : nullptr;
    }

    std::vector<std::string> closed_;
};

}  // namespace testing_support
