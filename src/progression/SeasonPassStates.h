#pragma once
// What the season pass screen reads of one quest and one level, rebuilt from the player document on every
// query. The rows are borrowed from the design tables, valid until a table is loaded again.

#include <cstdint>

#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"

namespace quorbit {

enum class SeasonPassRewardTrack : std::int32_t {
    Normal = 0,
    Vip = 1,
};

struct SeasonPassQuestState {
    const PassSeasonQuestRow* Row = nullptr;
    std::int32_t Progress = 0;  // keeps counting past the target
    std::int32_t Target = 0;
    std::int32_t ClaimedCount = 0;
    std::int32_t ClaimableCount = 0;
    bool IsCompleted = false;
    // The row is not VIP, or a VIP pass (either one) is owned.
    bool IsEntitled = false;
    // The next claim is the VIP-plus second claim.
    bool HasVipPlusReclaim = false;
    bool IsClaimable = false;
};

struct SeasonPassLevelState {
    const PassSeasonRewardRow* Row = nullptr;
    // Total experience the level needs.
    std::int32_t RequiredExp = 0;
    bool IsReached = false;
    bool NormalClaimed = false;
    bool VipClaimed = false;
    // Reached, not claimed and the track's reward is configured (a VIP pass owned for the VIP track).
    bool NormalClaimable = false;
    bool VipClaimable = false;
};

}  // namespace quorbit
