#pragma once
// The game's base of every popup: a framework popup that the interface manager opens, orders and takes
// back. Every opening makes a new instance unless a popup forbids duplicates.

#include "framework/ui/UI_Popup.h"

namespace quorbit {

class GamePopup : public halvicorn::UI_Popup {
public:
    // Asks the root's interface manager to move this popup to the top of its stack.
    void SetPopupToFront();
    // Stops the running animation and hands the popup back to the manager at once, without OnClosed.
    void CloseImmediately();

protected:
    // The manager's ClosePopup; nothing while no manager is installed.
    void RemoveFromRegistry() override;
};

}  // namespace quorbit
