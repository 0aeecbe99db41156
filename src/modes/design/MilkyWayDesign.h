#pragma once
// The milky-way run's fixed tree of stones from its seven "MilkyWay" stage rows (read on every call): every
// target of a stage splits, broken, into SplitCount targets of the next. Targets are numbered across the
// stages in order, stage 0's first. Design errors throw GameDataError naming the stage and field.
// Main thread only.
#include "core/data/rows/MilkyWayRow.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector.h"

namespace quorbit {

class MilkyWayDesign {
public:
    MilkyWayDesign() = delete;

    static constexpr int FirstStage = 0;
    static constexpr int LastStage = 6;

    // The row of the stage clamped to 0..6; throws "Missing required MilkyWay stage row '{stage}'.".
    static const MilkyWayRow& StageRow(int stage);
    // Validates the chain of the seven rows (counts, variants, rewards, splits) and gives the number of targets.
    static int TotalTargetCount();

    // The stage whose index range holds the target; std::out_of_range outside the tree.
    static int StageOfTarget(int targetIndex);
    // The index of the stage's first target; 0 for a stage at or below 0.
    static int StageStartIndex(int stage);
    // The first of the parent's SplitCount children; -1 for the last stage.
    static int ChildStartIndex(int parentIndex);

    // 1 or 2; the stage's Stone2Count targets of kind 2 are spread evenly over it.
    static int Variant(int targetIndex);
    // Throws "MilkyWay stage {stage} has no HP." for a zero value.
    static BigNumber Hp(int targetIndex);
    // The stone reward of the target's variant.
    static engine::Decimal Reward(int targetIndex);
    // A square of the diagonal target size × 2.8 at stage 0, shrinking toward 0.72 × per stage.
    static engine::Vector2 Size(int targetIndex);

    // The value of the row's field; throws "MilkyWay stage {stage} has invalid {field}." when it is not positive.
    static int RequiredPositive(const MilkyWayRow& row, int value, const char* field);
};

}  // namespace quorbit
