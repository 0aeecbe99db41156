#pragma once
// Collects the waves of a sequence in play order, numbering the normal targets over all of them.

#include <memory>
#include <span>
#include <vector>

#include "world/formations/StageFormationSequence.h"

namespace quorbit {

class StageFormationSequenceBuilder {
public:
    // One wave holding an entry per unit, in unit order, each the next normal target.
    void AddFormationWave(int waveIndex, const std::shared_ptr<const StageFormationDefinition>& formation,
                          std::span<const StageFormationUnit> units);
    // A wave of its own holding the boss on the formation's first unit.
    void AddBossWave(int waveIndex, const std::shared_ptr<const StageFormationDefinition>& formation,
                     const StageFormationUnit& firstUnit);
    std::shared_ptr<const StageFormationSequence> Build();

private:
    std::vector<StageFormationWave> waves_;
    std::vector<int> variants_;
    bool hasBoss_ = false;
};

}  // namespace quorbit
