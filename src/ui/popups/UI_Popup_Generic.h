#pragma once
// The composite popup: one template ("UI_Popup_Generic") whose frame and content a PopupRequest picks.
// Every opening is a new instance.

#include <string>

#include "core/ui/UIManager.h"
#include "framework/ui/UI_Popup.h"
#include "ui/GamePopup.h"
#include "ui/popups/PopupRequest.h"

namespace quorbit {

class UI_Popup_Generic : public GamePopup {
public:
    // A new generic popup on the manager's stack showing the request; none as UIManager::OpenPopup.
    static UI_Popup_Generic* Open(UIManager& ui, PopupRequest request);
    // A generic popup made from the named template; none as UIManager::OpenPopupPrefab.
    static UI_Popup_Generic* OpenPrefab(UIManager& ui, const std::string& prefabName) {
        return ui.OpenPopupPrefab<UI_Popup_Generic>(prefabName);
    }

    // Keeps the request for the frame and content it names; returns this popup.
    UI_Popup_Generic* Show(PopupRequest request);
    // The request of the current opening; an empty one before the first Show.
    const PopupRequest& Request() const { return request_; }

private:
    PopupRequest request_;
};

}  // namespace quorbit
