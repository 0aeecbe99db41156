#pragma once
// Laboratory research. Least form until the laboratory lands: nothing is researched, so no stat adds
// anything and no stage skip is ever rolled.

namespace quorbit {

class LaboratoryResearch {
public:
    LaboratoryResearch() = delete;

    // Total of the CriticalDamage research stat, percent, at least 0.
    static float CriticalDamageBonus() { return 0; }
    // Factor of the training reward: 1 + the RebirthReward total / 100.
    static float RebirthRewardMultiplier() { return 1; }
    // Stages the next online advance moves: 2 when the stage-skip roll succeeds, else 1.
    static int ResolveOnlineStageAdvanceCount() { return 1; }
};

}  // namespace quorbit
