/*
 * Buys at most one gold upgrade level per TryStep, leaving price and payment to
 * Upgrades::TryBuyGold. The switch is a saved number that Toggle and SetEnabled write through
 * Store; Enabled also asks for the pack, so a stored 1 alone buys nothing.
 */
#include "progression/AutoUpgrade.h"

#include <algorithm>
#include <limits>

#include "core/save/ProcessPlayerData.h"
#include "framework/save/Save.h"
#include "progression/Upgrades.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

void Store(bool enabled) {
    ProcessPlayerData().AutoUpgradeEnabled.SetValue(enabled ? 1 : 0);
    halvicorn::Save::SaveAll();
}

}  // namespace

bool AutoUpgrade::Unlocked() { return StoreEntitlements::IsOwned(PackProductId); }

bool AutoUpgrade::Enabled() { return Unlocked() && ProcessPlayerData().AutoUpgradeEnabled.Value() == 1; }

void AutoUpgrade::Toggle() {
    if (Unlocked()) Store(!Enabled());
}

void AutoUpgrade::SetEnabled(bool enabled) {
    // Only switching on needs the pack; switching off is stored either way.
    if (enabled && !Unlocked()) return;
    Store(enabled);
}

bool AutoUpgrade::TryStep() {
    if (!Enabled()) return false;
    int lowest = std::numeric_limits<int>::max();
    for (UpgradeId id : Upgrades::All()) lowest = std::min(lowest, Upgrades::GoldLevel(id));
    for (UpgradeId id : Upgrades::All()) {
        // With levels 3, 5 and 3, only the first and third are tried, and the first purchase ends
        // the step. The one at 5 waits even if it is affordable.
        if (Upgrades::GoldLevel(id) == lowest && Upgrades::TryBuyGold(id)) return true;
    }
    return false;
}

}  // namespace quorbit
