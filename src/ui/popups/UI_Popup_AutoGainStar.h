#pragma once
// The auto star income popup, opened from the template "UI_Popup_AutoGainStar". Least form until the popup
// lands: Show only brings the income up to date; no rate or claim is shown.

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_AutoGainStar : public GamePopup {
public:
    // Brings the auto star income up to date, saving.
    void Show();
};

}  // namespace quorbit
