#pragma once
// What the guide strip shows of the current guide quest.

#include <cstdint>
#include <string>
#include <vector>

namespace quorbit {

struct GuideQuestState {
    // Empty when there is nothing to show.
    std::string QuestId;
    std::string Description;
    std::string RewardType;
    // The row's amount times the quest's reward multiplier, saturating; 0 when not positive.
    std::int64_t RewardAmount = 0;
    bool IsRepeat = false;
    // Every condition's progress reached its goal.
    bool Completed = false;
    // Per condition, in condition order.
    std::vector<std::int64_t> Progress;
    std::vector<std::int64_t> Goals;
    // Some condition accumulates, so the strip shows the progress fraction.
    bool ShowsProgress = false;

    bool IsValid() const { return !QuestId.empty(); }
};

enum class GuideQuestClaimResult {
    Failed = 0,
    Claimed = 1,
    // The reward is a weapon whose type the player picks first (SelectBWeapon).
    WeaponSelectionRequired = 2,
};

}  // namespace quorbit
