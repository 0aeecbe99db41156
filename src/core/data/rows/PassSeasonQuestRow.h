#pragma once
// Season-pass quest; table "Pass_Season_Quest". Every column is found by header name, else by position.

#include <string>
#include <string_view>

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
    void LoadCsv(const CsvCells& headers, const CsvCells& cells);

    // The trimmed cell under the first header equal to name ignoring case, else at fallback.
    static std::string HeaderCell(const CsvCells& headers, const CsvCells& cells, std::string_view name, int fallback);
    // As HeaderCell, but the empty text when no header matches.
    static std::string OptionalHeaderCell(const CsvCells& headers, const CsvCells& cells, std::string_view name);
};

}  // namespace quorbit
