#include "progression/GuideQuestDailyRepeat.h"

#include <algorithm>
#include <string>

#include "core/data/EnumNames.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ShopManager.h"
#include "core/time/DailyResetGate.h"
#include "framework/idle/GuideQuestSequence.h"
#include "framework/idle/ProgressMath.h"
#include "progression/Medals.h"

namespace quorbit {
namespace {

using halvicorn::GuideQuestDefinitionPtr;

constexpr std::string_view FreeStarQuest = "R5";
constexpr std::string_view FreeMedalQuest = "R7";

// The shop's daily counter of a capped quest's free uses, and their limit a day.
std::string_view FreeUseKey(std::string_view id) {
    return detail::EqualsIgnoringCase(id, FreeStarQuest) ? ShopManager::DailyFreeStarKey : Medals::FreeDrawKey;
}

std::int32_t DailyLimit(std::string_view id) {
    return std::max(0, detail::EqualsIgnoringCase(id, FreeStarQuest) ? ShopManager::DailyFreeStarLimit()
                                                                      : Medals::DailyFreeDrawLimit());
}

std::int32_t Saved(const PlayerData::IntMap& map, const std::string& key) {
    std::int32_t value = 0;
    map.TryGetValue(key, value);
    return value;
}

// Today's claims of a capped quest met on a save from before the counters existed.
std::int32_t MigrationClaimBaseline(GuideQuestTracks& tracks, std::string_view id, std::int32_t usedToday) {
    std::int32_t baseline = std::max(0, usedToday);
    const GuideQuestDefinitionPtr current = tracks.CurrentRepeat();
    if (current && current->Id() == id && halvicorn::GuideQuestSequence::IsComplete(current, &tracks.Repeat())) {
        if (baseline > 0)
            --baseline;
        else
            ProcessPlayerData().GuideQuestRepeatCarryoverCredits.Set(std::string(id), 1);
    }
    return baseline;
}

}  // namespace

bool GuideQuestDailyRepeat::IsCapped(const GuideQuestDefinitionPtr& quest) {
    return quest && (detail::EqualsIgnoringCase(quest->Id(), FreeStarQuest) ||
                     detail::EqualsIgnoringCase(quest->Id(), FreeMedalQuest));
}

std::optional<std::int32_t> GuideQuestDailyRepeat::TodayFreeCount(std::string_view key) {
    const PlayerData& data = ProcessPlayerData();
    const auto day = DailyResetGate::TryEvaluate(data.ShopFreeDate.Value().value_or(""));
    if (!day) return std::nullopt;
    if (day->shouldReset) return 0;
    return std::max(0, Saved(data.ShopFreeCountsDaily, std::string(key)));
}

std::optional<GuideQuestDailyStatus> GuideQuestDailyRepeat::Status(const GuideQuestDefinitionPtr& quest) {
    if (!IsCapped(quest)) return std::nullopt;
    const std::optional<std::int32_t> usedToday = TodayFreeCount(FreeUseKey(quest->Id()));
    if (!usedToday) return std::nullopt;
    const PlayerData& data = ProcessPlayerData();
    GuideQuestDailyStatus status;
    status.Limit = DailyLimit(quest->Id());
    status.Used = std::min(status.Limit, *usedToday);
    status.Claimed = std::clamp(Saved(data.GuideQuestRepeatDailyClaims, quest->Id()), 0, status.Limit);
    status.Carry = std::max(0, Saved(data.GuideQuestRepeatCarryoverCredits, quest->Id()));
    status.Pending = halvicorn::ProgressMath::AddClamped(status.Carry, std::max(0, status.Used - status.Claimed));
    status.Exhausted = status.Claimed >= status.Limit && status.Carry == 0;
    return status;
}

std::int64_t GuideQuestDailyRepeat::RewardMultiplier(const GuideQuestDefinitionPtr& quest) {
    const std::optional<GuideQuestDailyStatus> status = Status(quest);
    return status ? std::max(1, status->Pending) : 1;
}

bool GuideQuestDailyRepeat::EnsureClaimTracking(GuideQuestTracks& tracks) {
    PlayerData& data = ProcessPlayerData();
    const std::string savedDay = data.GuideQuestRepeatDailyDate.Value().value_or("");
    const auto day = DailyResetGate::TryEvaluate(savedDay);
    if (!day) return false;
    bool changed = false;
    if (data.GuideQuestDailyClaimTrackingInitialized.Value() > 0) {
        if (day->shouldReset && data.GuideQuestRepeatDailyClaims.Count() > 0) {
            data.GuideQuestRepeatDailyClaims.Clear();
            changed = true;
        }
    } else {
        data.GuideQuestRepeatDailyClaims.Clear();
        data.GuideQuestRepeatCarryoverCredits.Clear();
        for (const std::string_view id : {FreeStarQuest, FreeMedalQuest}) {
            const std::int32_t used = TodayFreeCount(FreeUseKey(id)).value_or(0);
            data.GuideQuestRepeatDailyClaims.Set(std::string(id), MigrationClaimBaseline(tracks, id, used));
        }
        data.GuideQuestDailyClaimTrackingInitialized.SetValue(1);
        changed = true;
    }
    if (day->currentKey != savedDay) {
        data.GuideQuestRepeatDailyDate.SetValue(day->currentKey);
        changed = true;
    }
    return changed;
}

void GuideQuestDailyRepeat::MarkClaimed(const GuideQuestDefinitionPtr& quest, std::int64_t multiplier) {
    const std::optional<GuideQuestDailyStatus> status = Status(quest);
    if (!status) return;
    PlayerData& data = ProcessPlayerData();
    std::int64_t claims = std::min<std::int64_t>(status->Pending, std::max<std::int64_t>(1, multiplier));
    if (status->Carry > 0) {
        const std::int64_t fromCarry = std::min<std::int64_t>(claims, status->Carry);
        const std::int32_t left = status->Carry - static_cast<std::int32_t>(fromCarry);
        if (left > 0)
            data.GuideQuestRepeatCarryoverCredits.Set(quest->Id(), left);
        else
            data.GuideQuestRepeatCarryoverCredits.Remove(quest->Id());
        claims -= fromCarry;
    }
    if (claims > 0) {
        const std::int32_t today = Saved(data.GuideQuestRepeatDailyClaims, quest->Id());
        data.GuideQuestRepeatDailyClaims.Set(quest->Id(), halvicorn::ProgressMath::AddClamped(today, claims));
    }
}

void GuideQuestDailyRepeat::BaselineArrival(const GuideQuestDefinitionPtr& quest) {
    if (!IsCapped(quest)) return;
    const std::optional<std::int32_t> usedToday = TodayFreeCount(FreeUseKey(quest->Id()));
    if (!usedToday) return;
    PlayerData& data = ProcessPlayerData();
    data.GuideQuestRepeatDailyClaims.Set(quest->Id(), std::min(DailyLimit(quest->Id()), *usedToday));
    data.GuideQuestRepeatCarryoverCredits.Remove(quest->Id());
}

}  // namespace quorbit
