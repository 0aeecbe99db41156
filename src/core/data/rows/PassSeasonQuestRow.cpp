#include "core/data/rows/PassSeasonQuestRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

void PassSeasonQuestRow::LoadCsv(const CsvCells& headers, const CsvCells& cells) {
    QuestNumber = ParseInt(HeaderCell(headers, cells, "Quest_Number", 0));
    IsVip = ParseBool(HeaderCell(headers, cells, "IsVIP", 1));
    QuestType = HeaderCell(headers, cells, "Quest_Type", 2);
    Description = HeaderCell(headers, cells, "Description", 3);
    Localize = HeaderCell(headers, cells, "Localize", 4);
    QuestCount = ParseInt(HeaderCell(headers, cells, "Quest_Count", 5));
    RewardType = HeaderCell(headers, cells, "Reward_Type", 6);
    RewardCount = ParseInt(HeaderCell(headers, cells, "Reward_Count", 7));
    GetAgain = ParseBool(OptionalHeaderCell(headers, cells, "Get_Again"));
    GetAgainRewardCount = ParseInt(HeaderCell(headers, cells, "Get_Again_Reward_Count", 8));
}

std::string PassSeasonQuestRow::HeaderCell(const CsvCells& headers, const CsvCells& cells, std::string_view name,
                                           int fallback) {
    int column = FindHeader(headers, {name});
    return Cell(cells, column >= 0 ? column : fallback);
}

std::string PassSeasonQuestRow::OptionalHeaderCell(const CsvCells& headers, const CsvCells& cells,
                                                   std::string_view name) {
    return Cell(cells, FindHeader(headers, {name}));
}

}  // namespace quorbit
