#pragma once
// Gold and training upgrades. Least form until progression lands: only the start-up repair hook.

namespace quorbit {

class Upgrades {
public:
    Upgrades() = delete;

    // Start-up repair of the gold upgrade levels; nothing needs repairing, so false.
    static bool RepairInvalidGoldLevels() { return false; }
};

}  // namespace quorbit
