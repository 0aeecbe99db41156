#pragma once
// Laboratory research. Least form until the laboratory lands: nothing is researched.

namespace quorbit {

class LaboratoryResearch {
public:
    LaboratoryResearch() = delete;

    // Total of the CriticalDamage research stat, percent, at least 0.
    static float CriticalDamageBonus() { return 0; }
};

}  // namespace quorbit
