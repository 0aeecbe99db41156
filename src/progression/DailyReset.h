#pragma once
// The game's change of server day: the monitor notices it while the game runs, and ApplyDailyReset
// refreshes every daily state in a fixed order. Each service decides with DailyResetGate whether its own
// stored day key is stale, so a reset applied twice changes nothing more. Main thread only.

#include "engine/core/Event.h"

namespace quorbit {

class DailyReset {
public:
    DailyReset() = delete;

    // Creates the persistent "@DailyResetMonitor" when there is none; once, before the first scene loads.
    static void InstallMonitor();
    // In order: the service root's shop, the mode entries' daily counts, the season pass, attendance (its
    // Changed), every red dot of the service root; then Changed.
    static void ApplyDailyReset();
    // The service root is initialised: its managers are installed where the daily reset reaches them.
    static bool ServiceRootReady();

    static engine::Event<>& Changed();
    // No subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
