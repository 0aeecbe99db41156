#pragma once
// The capped daily repeat quests: "R5" follows the shop's free daily stars and "R7" the free medal draws.
// Each is claimable once per free use made since it came round, up to the day's limit of uses; several
// uses since the last claim are paid at once (the reward multiplier). Today's claims per quest id are in
// GuideQuestRepeatDailyClaims (emptied at each new server day), and claims owed from before the counters
// existed in GuideQuestRepeatCarryoverCredits. Everything daily needs the server day; without it nothing
// is known and nothing changes. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/idle/GuideQuestDefinition.h"
#include "progression/GuideQuestTracks.h"

namespace quorbit {

struct GuideQuestDailyStatus {
    std::int32_t Limit = 0;    // free uses a day
    std::int32_t Used = 0;     // free uses today, at most Limit
    std::int32_t Claimed = 0;  // claims today, 0 .. Limit
    std::int32_t Carry = 0;    // claims owed from before the counters existed
    std::int32_t Pending = 0;  // Carry + uses not yet claimed
    bool Exhausted = false;    // every use of the day claimed and nothing owed
};

class GuideQuestDailyRepeat {
public:
    GuideQuestDailyRepeat() = delete;

    // "R5" or "R7", ignoring case.
    static bool IsCapped(const halvicorn::GuideQuestDefinitionPtr& quest);
    // Today's free uses of the shop key: 0 when the shop's counts are of another day; none without the
    // server day.
    static std::optional<std::int32_t> TodayFreeCount(std::string_view key);
    // None for another quest or without the server day.
    static std::optional<GuideQuestDailyStatus> Status(const halvicorn::GuideQuestDefinitionPtr& quest);
    // max(1, Pending) for a capped quest with a known status, else 1.
    static std::int64_t RewardMultiplier(const halvicorn::GuideQuestDefinitionPtr& quest);

    // At a new server day empties today's claims. A save from before the counters existed gets them: the
    // claims of "R5" and "R7" start at today's uses, less one that stays claimable when the quest is the
    // current, complete repeat quest (or a carry-over credit of 1 when there was no use). Stores the day
    // key. True when anything changed.
    static bool EnsureClaimTracking(GuideQuestTracks& tracks);
    // Records a paid claim of multiplier uses (at least 1, at most Pending): owed claims first, then today's.
    static void MarkClaimed(const halvicorn::GuideQuestDefinitionPtr& quest, std::int64_t multiplier);
    // The quest came round: uses made before do not count (its claims become today's uses, its credit goes).
    static void BaselineArrival(const halvicorn::GuideQuestDefinitionPtr& quest);
};

}  // namespace quorbit
