#pragma once
// Leaderboard board of the publisher backend; table "Leaderboard".

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

// LeaderboardId is the key. The text fields start empty and both numbers start at 0, so a PageSize
// of 0 can mean that no value was read.
struct LeaderboardRow {
    std::string LeaderboardId;
    std::string ScoreType;
    std::string ScoreOrder;
    std::string ResetCycle;
    std::string SeasonId;
    int MinimumSubmitScore = 0;
    int PageSize = 0;
    std::string RewardGroupId;
    std::string TitleLocalizeKey;
    std::string DescriptionLocalizeKey;
    std::string DesignStatus;
    std::string DesignerNote;

    std::string Id() const;
    static std::span<const Column<LeaderboardRow>> Schema();
};

}  // namespace quorbit
