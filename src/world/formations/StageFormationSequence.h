#pragma once
// The ordered waves of one stage (or challenge level), each wave the entries of its formations. Built once
// and never changed.

#include <memory>
#include <optional>
#include <vector>

#include "world/formations/StageFormationDefinition.h"
#include "world/formations/StageFormationUnit.h"

namespace quorbit {

// One target of a wave: a normal target with its index in the stage's normal targets, or the boss.
class StageFormationEntry {
public:
    // A negative index becomes 0.
    StageFormationEntry(int targetIndex, bool isBoss, std::shared_ptr<const StageFormationDefinition> formation,
                        std::optional<StageFormationUnit> unit);

    // 0-based over all waves of the sequence; 0 for the boss.
    int TargetIndex() const { return targetIndex_; }
    bool IsBoss() const { return isBoss_; }
    // Null when none; the same object for every entry of one formation occurrence.
    const StageFormationDefinition* Formation() const { return formation_.get(); }
    // The grid cell (the boss: its formation's first unit); null when none.
    const StageFormationUnit* Unit() const { return unit_ ? &*unit_ : nullptr; }
    // 0 for the boss, 1 without a unit, else the unit's variant clamped to 1..3.
    int EnemyVariant() const;

private:
    int targetIndex_;
    bool isBoss_;
    std::shared_ptr<const StageFormationDefinition> formation_;
    std::optional<StageFormationUnit> unit_;
};

class StageFormationWave {
public:
    // A wave index below 1 becomes 1.
    StageFormationWave(int waveIndex, std::vector<StageFormationEntry> entries);

    // The authored wave number; several waves may share it and play one after another.
    int WaveIndex() const { return waveIndex_; }
    const std::vector<StageFormationEntry>& Entries() const { return entries_; }
    bool HasBoss() const;

private:
    int waveIndex_;
    std::vector<StageFormationEntry> entries_;
};

class StageFormationSequence {
public:
    // A negative count becomes 0; variantMap holds one variant per normal target.
    StageFormationSequence(std::vector<StageFormationWave> waves, int normalTargetCount, bool hasBoss,
                           std::vector<int> variantMap);

    // In play order.
    const std::vector<StageFormationWave>& Waves() const { return waves_; }
    int NormalTargetCount() const { return normalTargetCount_; }
    bool HasBoss() const { return hasBoss_; }
    // Normal targets plus one for the boss, however many boss waves there are.
    int TargetCount() const { return normalTargetCount_ + (hasBoss_ ? 1 : 0); }
    bool HasContent() const { return !waves_.empty() && TargetCount() > 0; }
    // The enemy variant of a normal target: 1 outside the map, and for stored values below 2.
    int Variant(int targetIndex) const;

private:
    std::vector<StageFormationWave> waves_;
    int normalTargetCount_;
    bool hasBoss_;
    std::vector<int> variantMap_;
};

}  // namespace quorbit
