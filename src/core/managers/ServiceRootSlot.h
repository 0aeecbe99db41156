#pragma once
// The manager of the initialised service root, for code below the root that must reach it without
// initialising the root (the settings, views handing themselves back, shared asset requests). The root
// installs its manager when it initialises and removes it in its Clear; a manager that dies leaves the
// slot. Each manager's .cpp registers the slot's ResetStatics. Main thread only.

namespace quorbit {

template <typename Manager>
class ServiceRootSlot {
public:
    ServiceRootSlot() = delete;

    // The root's manager; null while none is installed.
    static Manager* Current() { return installed_; }
    // Null removes it. The manager must outlive its installation.
    static void Set(Manager* manager) { installed_ = manager; }
    // Removes the manager only when it is the installed one.
    static void Leave(const Manager* manager) {
        if (installed_ == manager) installed_ = nullptr;
    }

    static void ResetStatics() { installed_ = nullptr; }

private:
    static inline Manager* installed_ = nullptr;
};

}  // namespace quorbit
