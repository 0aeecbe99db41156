#pragma once
// A persisted invasion run. Least form until the modes land: no run is ever left active.

namespace quorbit {

class InvasionRunSession {
public:
    InvasionRunSession() = delete;

    // Settles the reward of a run left active; true when nothing was pending or it settled.
    static bool RecoverAbandonedReward() { return true; }
};

}  // namespace quorbit
