#pragma once
// The interface manager of the initialised service root, for the views that hand themselves back to it
// (screens and popups closing, the interface pool finding its root). The root installs its manager when it
// initialises and removes it in its Clear; a manager that dies leaves the slot.

namespace quorbit {

class UIManager;

class ServiceRootUI {
public:
    // The root's interface manager; null while none is installed.
    static UIManager* Current();
    // Null removes it. The manager must outlive its installation.
    static void Set(UIManager* ui);

    static void ResetStatics();
};

}  // namespace quorbit
