/*
 * Turns a flat target index into a stage and a place within it by summing the rows' target counts
 * from stage 0 on, anew on each call. StageOfTarget and StageStartIndex do that sum, and the
 * per-target lookups build on them. Only TotalTargetCount checks the rows against each other; the
 * index functions take the counts as they stand.
 */
#include "modes/design/MilkyWayDesign.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "engine/text/Format.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw GameDataError(message); }

}  // namespace

const MilkyWayRow& MilkyWayDesign::StageRow(int stage) {
    const MilkyWayRow* row = GameData::Get<MilkyWayRow>(std::to_string(std::clamp(stage, FirstStage, LastStage)));
    if (!row) Fail(engine::Format("Missing required MilkyWay stage row '{0}'.", stage));
    return *row;
}

int MilkyWayDesign::TotalTargetCount() {
    int total = 0;
    for (int stage = FirstStage; stage <= LastStage; ++stage) {
        const MilkyWayRow& row = StageRow(stage);
        const int targets = RequiredPositive(row, row.TargetCount, "TargetCount");
        const int variants = row.Stone1Count + row.Stone2Count;
        if (targets != variants)
            Fail(engine::Format("MilkyWay stage {0} variant count mismatch. targets={1}, variants={2}.", stage, targets,
                                variants));
        if (row.Stone1Reward.IsNegative() || row.Stone2Reward.IsNegative())
            Fail(engine::Format("MilkyWay stage {0} has a negative reward.", stage));
        total += targets;
        // The last stage leaves before the split check, because StageRow clamps and would compare
        // it with itself.
        if (stage == LastStage) {
            if (row.SplitCount != 0) Fail(engine::Format("MilkyWay final stage {0} must not split.", stage));
            break;
        }
        const int split = RequiredPositive(row, row.SplitCount, "SplitCount");
        const int next = StageRow(stage + 1).TargetCount;
        // Widened so that an overflowing product cannot match by accident: 4 targets splitting
        // into 3 need exactly 12 in the next stage.
        if (static_cast<long long>(targets) * split != next)
            Fail(engine::Format("MilkyWay split mismatch at stage {0}. expected={1}, next={2}.", stage,
                                static_cast<long long>(targets) * split, next));
    }
    return total;
}

int MilkyWayDesign::StageOfTarget(int targetIndex) {
    int start = 0;
    // A negative index skips the loop and reaches the throw. With counts 2 and 6, index 2 is not
    // below 2 but is below 8, so it lies in stage 1.
    for (int stage = FirstStage; stage <= LastStage && targetIndex >= 0; ++stage) {
        start += StageRow(stage).TargetCount;
        if (targetIndex < start) return stage;
    }
    throw std::out_of_range("targetIndex: MilkyWay target index exceeds configured stages.");
}

int MilkyWayDesign::StageStartIndex(int stage) {
    int start = 0;
    // The cap makes a stage past the last give the total count; without it the clamped StageRow
    // would add the last row repeatedly.
    for (int earlier = FirstStage; earlier < std::min(stage, LastStage + 1); ++earlier)
        start += StageRow(earlier).TargetCount;
    return start;
}

int MilkyWayDesign::ChildStartIndex(int parentIndex) {
    const int stage = StageOfTarget(parentIndex);
    if (stage >= LastStage) return -1;
    // Children lie in blocks in their parents' order. With counts 2 and 6 and a split of 3, parent
    // 1 gets 2 + 3 * 1 = 5 and owns 5, 6 and 7.
    return StageStartIndex(stage + 1) + StageRow(stage).SplitCount * (parentIndex - StageStartIndex(stage));
}

int MilkyWayDesign::Variant(int targetIndex) {
    const int stage = StageOfTarget(targetIndex);
    const MilkyWayRow& row = StageRow(stage);
    const long long k = row.Stone2Count;
    if (k <= 0) return 1;
    const long long i = targetIndex - StageStartIndex(stage);
    const long long n = row.TargetCount;
    // Kind 2 falls where the running share i * k / n, rounded down, steps up; over the stage the
    // steps add up to k. With n = 5 and k = 2 these are positions 2 and 4.
    return (i + 1) * k / n - i * k / n > 0 ? 2 : 1;
}

BigNumber MilkyWayDesign::Hp(int targetIndex) {
    const MilkyWayRow& row = StageRow(StageOfTarget(targetIndex));
    if (row.Hp.IsZero()) Fail(engine::Format("MilkyWay stage {0} has no HP.", row.Stage));
    return row.Hp;
}

engine::Decimal MilkyWayDesign::Reward(int targetIndex) {
    const MilkyWayRow& row = StageRow(StageOfTarget(targetIndex));
    return Variant(targetIndex) == 2 ? row.Stone2Reward : row.Stone1Reward;
}

engine::Vector2 MilkyWayDesign::Size(int targetIndex) {
    const int stage = StageOfTarget(targetIndex);
    // The factor falls from 2.8 at stage 0 to about 2.22 at stage 1 and 1.01 at stage 6, nearing
    // 0.72 without reaching it.
    const float shrink = std::clamp(1.f - std::pow(0.72f, static_cast<float>(stage)), 0.f, 1.f);
    const float size = StageFieldTuning::DiagonalTargetSize() * (2.8f - 2.08f * shrink);
    return {size, size};
}

int MilkyWayDesign::RequiredPositive(const MilkyWayRow& row, int value, const char* field) {
    if (value <= 0) Fail(row.InvalidValueMessage(field));
    return value;
}

}  // namespace quorbit
