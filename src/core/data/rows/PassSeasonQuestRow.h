#pragma once
// Season-pass quest; table "Pass_Season_Quest". Every column is found by header name, else by position;
// Get_Again only by name.

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct PassSeasonQuestRow {
    int QuestNumber = 0;
    std::string QuestType;
    int QuestCount = 0;
    std::string RewardType;
    int RewardCount = 0;
    bool GetAgain = false;
    bool IsVip = false;
    std::string Description;
    std::string Localize;
    int GetAgainRewardCount = 0;

    std::string Id() const { return std::to_string(QuestNumber); }
    static std::span<const Column<PassSeasonQuestRow>> Schema();
};

}  // namespace quorbit
