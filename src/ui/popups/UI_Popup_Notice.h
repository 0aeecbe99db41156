#pragma once
// The inbox of notices, opened from the template "UI_Popup_Notice". Least form until the popup lands: that
// template does not ship, so an opening is logged as a missing template.

#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Notice : public GamePopup {
public:
    // Opens the popup when the interface manager exists; none as UIManager::OpenPopupPrefab.
    static UI_Popup_Notice* Open();
};

}  // namespace quorbit
