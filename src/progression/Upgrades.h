#pragma once
// Gold and training upgrades. Least form until progression lands: the start-up repair hook and the base
// critical stats.

namespace quorbit {

class Upgrades {
public:
    Upgrades() = delete;

    // Start-up repair of the gold upgrade levels; nothing needs repairing, so false.
    static bool RepairInvalidGoldLevels() { return false; }

    // Base critical chance in percent, from the level-0 upgrade row; no gold level changes it.
    static float CritChance();
    // Base critical damage in percent of the base damage, from the level-0 upgrade row. Throws
    // std::logic_error "Upgrade_InGame level 0 has no positive CritMultiplier value." when not positive.
    static float CritMultiplier();
};

}  // namespace quorbit
