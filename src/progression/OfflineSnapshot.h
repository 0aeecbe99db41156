#pragma once
// What offline progress changes: the stage and the three gold levels. The replay works on a copy and
// writes it back at the end.

#include <cstdint>

#include "core/data/UpgradeId.h"

namespace quorbit {

struct OfflineSnapshot {
    std::int32_t Stage = 1;
    int AttackLevel = 0;
    int SpeedLevel = 0;
    int GoldLevel = 0;

    // Stage::Current and the three gold levels.
    static OfflineSnapshot Current();
    // The level of Attack, Speed or GoldGain; any other id reads the GoldGain level.
    int& Level(UpgradeId id);
    int Level(UpgradeId id) const;

    bool operator==(const OfflineSnapshot&) const = default;
};

}  // namespace quorbit
