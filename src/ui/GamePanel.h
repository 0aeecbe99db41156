#pragma once
// The game's base of every screen: a framework panel that the interface manager opens, orders and takes
// back. One instance per type unless a screen allows duplicates.

#include "framework/ui/UI_Panel.h"

namespace quorbit {

class GamePanel : public halvicorn::UI_Panel {
public:
    // Asks the root's interface manager to move this screen to the top of its stack.
    void SetPanelToFront();
    // Stops the running animation and hands the screen back to the manager at once, without OnClosed.
    void CloseImmediately();

protected:
    // The manager's ClosePanel; nothing while no manager is installed.
    void RemoveFromRegistry() override;
};

}  // namespace quorbit
