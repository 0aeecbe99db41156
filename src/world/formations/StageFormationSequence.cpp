/*
 * Holds the finished waves of a stage and answers questions about variants and bosses.
 * Constructors correct out-of-range numbers once, and variants are limited when read, so callers
 * get values in range without checks of their own.
 */
#include "world/formations/StageFormationSequence.h"

#include <algorithm>

namespace quorbit {

StageFormationEntry::StageFormationEntry(int targetIndex, bool isBoss,
                                         std::shared_ptr<const StageFormationDefinition> formation,
                                         std::optional<StageFormationUnit> unit)
    : targetIndex_(std::max(targetIndex, 0)),
      isBoss_(isBoss),
      formation_(std::move(formation)),
      unit_(std::move(unit)) {}

int StageFormationEntry::EnemyVariant() const {
    // Tested before the unit, because a boss may carry its formation's first unit, whose variant
    // must not show through.
    if (isBoss_) return 0;
    return unit_ ? std::clamp(unit_->EnemyVariant, 1, 3) : 1;
}

StageFormationWave::StageFormationWave(int waveIndex, std::vector<StageFormationEntry> entries)
    : waveIndex_(std::max(waveIndex, 1)), entries_(std::move(entries)) {}

bool StageFormationWave::HasBoss() const {
    return std::ranges::any_of(entries_, [](const StageFormationEntry& entry) { return entry.IsBoss(); });
}

// Count, boss flag and variant map are taken as given and not checked against the waves, so
// whoever builds the sequence must keep them in step.
StageFormationSequence::StageFormationSequence(std::vector<StageFormationWave> waves, int normalTargetCount,
                                               bool hasBoss, std::vector<int> variantMap)
    : waves_(std::move(waves)),
      normalTargetCount_(std::max(normalTargetCount, 0)),
      hasBoss_(hasBoss),
      variantMap_(std::move(variantMap)) {}

int StageFormationSequence::Variant(int targetIndex) const {
    if (targetIndex < 0 || targetIndex >= static_cast<int>(variantMap_.size())) return 1;
    // Only the lower end is limited here: a stored 0 gives 1, but a stored 5 stays 5, unlike an
    // entry's variant, which is capped at 3.
    return std::max(variantMap_[static_cast<size_t>(targetIndex)], 1);
}

}  // namespace quorbit
