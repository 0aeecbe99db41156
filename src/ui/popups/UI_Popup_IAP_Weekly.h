#pragma once
// The weekly offer, opened from the template "UI_Popup_IAP_Weekly" while the weekly sale window is open.
// Least form until the popup lands: that template does not ship, so an opening is logged as a missing
// template.

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_IAP_Weekly : public GamePopup {
public:
    // Opens the popup while the window is open and the interface manager exists; none otherwise or as
    // UIManager::OpenPopupPrefab.
    static UI_Popup_IAP_Weekly* Open();
};

}  // namespace quorbit
