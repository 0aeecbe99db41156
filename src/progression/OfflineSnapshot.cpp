/*
 * Copies live progress into a snapshot and maps upgrade ids onto its level fields.
 */
#include "progression/OfflineSnapshot.h"

#include "progression/Stage.h"
#include "progression/Upgrades.h"

namespace quorbit {

OfflineSnapshot OfflineSnapshot::Current() {
    // Filled by position, so the order must follow the struct's fields.
    return {Stage::Current(), Upgrades::GoldLevel(UpgradeId::Attack), Upgrades::GoldLevel(UpgradeId::Speed),
            Upgrades::GoldLevel(UpgradeId::GoldGain)};
}

int& OfflineSnapshot::Level(UpgradeId id) {
    if (id == UpgradeId::Attack) return AttackLevel;
    if (id == UpgradeId::Speed) return SpeedLevel;
    return GoldLevel;
}

// The shared lookup writes nothing, and returning a copy keeps the const object unreachable.
int OfflineSnapshot::Level(UpgradeId id) const { return const_cast<OfflineSnapshot&>(*this).Level(id); }

}  // namespace quorbit
