#include "core/data/rows/LeaderboardRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string LeaderboardRow::Id() const { return LeaderboardId; }

void LeaderboardRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    LeaderboardId = Cell(cells, 0);
    ScoreType = Cell(cells, 1);
    ScoreOrder = Cell(cells, 2);
    ResetCycle = Cell(cells, 3);
    SeasonId = Cell(cells, 4);
    MinimumSubmitScore = ParseInt(Cell(cells, 5));
    PageSize = ParseInt(Cell(cells, 6));
    RewardGroupId = Cell(cells, 7);
    TitleLocalizeKey = Cell(cells, 8);
    DescriptionLocalizeKey = Cell(cells, 9);
    DesignStatus = Cell(cells, 10);
    DesignerNote = Cell(cells, 11);
}

}  // namespace quorbit
