#include "core/data/rows/ContentRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string ContentRow::Id() const { return Content; }

void ContentRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Content = Cell(cells, 0);
    DesignNameKo = Cell(cells, 1);
    DesignNameEn = Cell(cells, 2);
    DisplayKey = Cell(cells, 3);
    UnlockStage = Cell(cells, 4);
    TimeLimit = ParseFloat(Cell(cells, 5));
    TargetCount = ParseInt(Cell(cells, 6));
    EntryLimit = ParseInt(Cell(cells, 7));
    AdEntryLimit = ParseInt(Cell(cells, 8));
    PackageEntryLimit = ParseInt(Cell(cells, 9));
    RewardCurrency = Cell(cells, 10);
    RewardAmount = ParseInt(Cell(cells, 11));
    RewardAdMultiplier = ParseInt(Cell(cells, 12));
    SuccessRule = Cell(cells, 13);
    ConsumesEntryOnEnd = ParseBool(Cell(cells, 14));
    MovementRule = Cell(cells, 15);
    Notes = Cell(cells, 16);
}

}  // namespace quorbit
