#pragma once
// Least form until the store and the upgrades land: the auto-upgrade pack is never owned, so it is
// never enabled and a step buys nothing.

namespace quorbit {

class AutoUpgrade {
public:
    AutoUpgrade() = delete;

    // The pack is owned and the player's switch is on.
    static bool Enabled() { return false; }
    // One automatic upgrade purchase; true when a level was bought.
    static bool TryStep() { return false; }
};

}  // namespace quorbit
