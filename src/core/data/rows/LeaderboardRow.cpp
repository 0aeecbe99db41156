/*
 * Uses LeaderboardId as the key of a board and maps twelve columns onto the row, ten of them text
 * and two integers.
 */
#include "core/data/rows/LeaderboardRow.h"

namespace quorbit {

std::string LeaderboardRow::Id() const { return LeaderboardId; }

std::span<const Column<LeaderboardRow>> LeaderboardRow::Schema() {
    // Score type, order and reset cycle are bound as plain strings, so no entry here restricts
    // their wording; code that reads them has to handle an unexpected word.
    static constexpr Column<LeaderboardRow> columns[] = {
        {"LeaderboardId", &LeaderboardRow::LeaderboardId},
        {"ScoreType", &LeaderboardRow::ScoreType},
        {"ScoreOrder", &LeaderboardRow::ScoreOrder},
        {"ResetCycle", &LeaderboardRow::ResetCycle},
        {"SeasonId", &LeaderboardRow::SeasonId},
        {"MinimumSubmitScore", &LeaderboardRow::MinimumSubmitScore},
        {"PageSize", &LeaderboardRow::PageSize},
        {"RewardGroupId", &LeaderboardRow::RewardGroupId},
        {"TitleLocalizeKey", &LeaderboardRow::TitleLocalizeKey},
        {"DescriptionLocalizeKey", &LeaderboardRow::DescriptionLocalizeKey},
        {"DesignStatus", &LeaderboardRow::DesignStatus},
        {"DesignerNote", &LeaderboardRow::DesignerNote},
    };
    return columns;
}

}  // namespace quorbit
