#include "core/data/rows/MilkyWayRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string MilkyWayRow::Id() const { return std::to_string(Stage); }

void MilkyWayRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Stage = ParseInt(Cell(cells, 0));
    TargetCount = ParseInt(Cell(cells, 1));
    SplitCount = ParseInt(Cell(cells, 2));
    Hp = ParseBigNumber(Cell(cells, 3));
    Stone1Count = ParseInt(Cell(cells, 4));
    Stone2Count = ParseInt(Cell(cells, 5));
    Stone1Reward = ParseDecimal(Cell(cells, 6));
    Stone2Reward = ParseDecimal(Cell(cells, 7));
}

}  // namespace quorbit
