/*
 * Derives the catch-up boost from one stored target stage compared with the current stage, so
 * there is no separate on/off flag and the boost ends by itself once the stage reaches the target.
 */
#include "progression/TimeX2Boost.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "progression/ModeProgress.h"
#include "progression/Stage.h"

namespace quorbit {
namespace {

const std::string& Key() {
    static const std::string key(TimeX2Boost::TargetStageKey);
    return key;
}

}  // namespace

int TimeX2Boost::TargetStage() {
    std::int32_t target = 0;
    ProcessPlayerData().PermanentUnlocks.TryGetValue(Key(), target);
    return std::max(target, 0);
}

bool TimeX2Boost::IsActive() {
    // Stage::Current is at least 1, so 2 is the lowest target that can have a stage below it.
    const int target = TargetStage();
    return target >= 2 && Stage::Current() < target;
}

float TimeX2Boost::GameplaySpeedMultiplier() { return IsActive() ? ActiveMultiplier : 1; }

bool TimeX2Boost::IsIdleCatchUpActive() {
    return IsActive() && ModeProgress::ContentControllerExists() && ModeProgress::CurrentContent() == ContentType::Idle;
}

void TimeX2Boost::BeginCatchUp(int targetStage) {
    // With 40 stored, training at stage 25 keeps 40, and the boost then runs through stage 39.
    const int target = std::max(TargetStage(), targetStage);
    PlayerData::IntMap& unlocks = ProcessPlayerData().PermanentUnlocks;
    if (target < 2) {
        if (unlocks.Remove(Key())) PlayerSaveDirtySignal::Request();
        return;
    }
    std::int32_t stored = 0;
    if (unlocks.TryGetValue(Key(), stored) && stored == target) return;
    unlocks.Set(Key(), target);
    PlayerSaveDirtySignal::Request();
}

}  // namespace quorbit
