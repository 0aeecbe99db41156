#pragma once
// Buys gold upgrades on its own while the auto-upgrade pack is owned and the player has switched it on
// (PlayerData.AutoUpgradeEnabled is 1). The service root steps it every 0.15 s. Main thread only.

#include <string_view>

namespace quorbit {

class AutoUpgrade {
public:
    static constexpr std::string_view PackProductId = "vr_pack_auto_upgrade";

    AutoUpgrade() = delete;

    // The pack is owned.
    static bool Unlocked();
    // Unlocked and switched on.
    static bool Enabled();
    // Flips the switch and saves at once; nothing without the pack.
    static void Toggle();
    // Stores the switch and saves at once; switching on without the pack is ignored.
    static void SetEnabled(bool enabled);
    // When enabled, buys one level of the lowest-level upgrade the gold affords, earlier in Upgrades::All
    // among equal levels, through the player's own purchase; never a higher level while a lower one is
    // unaffordable. True when a level was bought.
    static bool TryStep();
};

}  // namespace quorbit
