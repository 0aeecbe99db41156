/*
 * Keeps a snapshot of the player's state for debugging and logs it when it changes. `Update`
 * copies the report into members, then `StateHash` folds those members and the stage number into
 * one value, and `Log` runs if that value differs from the last one logged. Both helpers read the
 * members, so the copying has to come first.
 */
#include "stage/StageFieldDebugState.h"

#include <cmath>

#include "core/numbers/HudNumberFormatter.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "progression/Stage.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

// FNV-1a: only tells labels apart between frames, so any stable hash serves.
std::uint32_t LabelHash(const std::string& label) {
    std::uint32_t hash = 2166136261u;
    for (const char c : label) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // An empty label gives 0 instead of the FNV starting value.
    return label.empty() ? 0 : hash;
}

// Tenths, rounded half to even, so 1.21 and 1.24 are the same state.
std::uint32_t Tenths(float value) { return static_cast<std::uint32_t>(std::lrint(value * 10)); }

std::string PositionText(const std::optional<engine::Vector3>& position) {
    if (!position) return "null";
    return engine::Format("({0:F2}, {1:F2}, {2:F2})", position->x, position->y, position->z);
}

}  // namespace

void StageFieldDebugState::Update(const Report& report, bool logChanges) {
    const bool alive = report.Target && !report.Target->IsBroken();
    // Held weakly, so the debug state never keeps a target alive; a broken target is stored as
    // none.
    target_ = alive ? report.Target->weak_from_this() : std::weak_ptr<TargetModel>();
    // Copies the text, so the caller's view needs to stay valid for this call only.
    playerState_ = report.State;
    standRange_ = report.StandRange;
    moving_ = report.Moving;
    aliveTargets_ = report.AliveTargets;
    aliveWithoutView_ = report.AliveWithoutView;
    // Measured to the aim point, and 0 when either the player or the target is absent.
    targetDistance_ = report.PlayerPosition && report.Target
                          ? (report.Target->AimPosition() - *report.PlayerPosition).Magnitude()
                          : 0;
    // Leaves `lastStateHash_` alone while logging is off, so switching it on compares against the
    // last state that was logged.
    if (!logChanges) return;
    const std::int32_t hash = StateHash(report.Stage);
    if (hash == lastStateHash_) return;
    lastStateHash_ = hash;
    Log(report);
}

// The temporary lock ends with this call, so the pointer stays valid only while something else
// owns the target.
TargetModel* StageFieldDebugState::Target() const { return target_.lock().get(); }

std::int32_t StageFieldDebugState::StateHash(int stage) const {
    std::uint32_t hash = static_cast<std::uint32_t>(stage);
    for (const std::uint32_t part : {LabelHash(playerState_), Tenths(targetDistance_), Tenths(standRange_),
                                     static_cast<std::uint32_t>(aliveTargets_),
                                     static_cast<std::uint32_t>(aliveWithoutView_), moving_ ? 1u : 0u}) {
        // Multiplying before each addition makes the position of a part count: swapping the two
        // alive counts, say 3 and 1, changes the result. Unsigned arithmetic lets overflow wrap
        // harmlessly.
        hash = hash * 31u + part;
    }
    return static_cast<std::int32_t>(hash);
}

void StageFieldDebugState::Log(const Report& report) const {
    const TargetModel* target = report.Target;
    // The target may be null here; position and hp are then both written as "null".
    const std::string targetPosition = PositionText(target ? std::optional(target->Position()) : std::nullopt);
    const std::string hp =
        target ? HudNumberFormatter::Compact(target->Hp()) + " / " + HudNumberFormatter::Compact(target->MaxHp())
               : "null";
    engine::Log::Info(engine::Format(
        "[StageField] PlayerState stage={0} state={1} pos={2} target={3} hp={4} distance={5:0.00} range={6:0.00} "
        "alive={7} moving={8}",
        Stage::Label(report.Stage), playerState_, PositionText(report.PlayerPosition), targetPosition, hp,
        targetDistance_, standRange_, aliveTargets_, moving_));
}

}  // namespace quorbit
