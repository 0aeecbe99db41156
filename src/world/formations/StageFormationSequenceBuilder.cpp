/*
 * Collects waves in vectors and hands them over as one immutable shared sequence. Formation waves
 * also append their enemy variants to a list whose length is the next target number, so numbering
 * runs on from wave to wave, while a boss wave adds nothing to it. Build gives the collected
 * vectors away, so a builder is good for one sequence.
 */
#include "world/formations/StageFormationSequenceBuilder.h"

namespace quorbit {

void StageFormationSequenceBuilder::AddFormationWave(int waveIndex,
                                                     const std::shared_ptr<const StageFormationDefinition>& formation,
                                                     std::span<const StageFormationUnit> units) {
    std::vector<StageFormationEntry> entries;
    entries.reserve(units.size());
    for (const StageFormationUnit& unit : units) {
        entries.emplace_back(static_cast<int>(variants_.size()), false, formation, unit);
        variants_.push_back(entries.back().EnemyVariant());
    }
    waves_.emplace_back(waveIndex, std::move(entries));
}

void StageFormationSequenceBuilder::AddBossWave(int waveIndex,
                                                const std::shared_ptr<const StageFormationDefinition>& formation,
                                                const StageFormationUnit& firstUnit) {
    waves_.emplace_back(waveIndex, std::vector<StageFormationEntry>{{0, true, formation, firstUnit}});
    hasBoss_ = true;
}

std::shared_ptr<const StageFormationSequence> StageFormationSequenceBuilder::Build() {
    // Counted while variants_ is still intact, because the call below gives it away.
    const int normalTargets = static_cast<int>(variants_.size());
    return std::make_shared<const StageFormationSequence>(std::move(waves_), normalTargets, hasBoss_,
                                                          std::move(variants_));
}

}  // namespace quorbit
