#include "core/data/rows/DailyCheckRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string DailyCheckRow::Id() const { return std::to_string(Day); }

void DailyCheckRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Day = ParseInt(Cell(cells, 0));
    Reward = Cell(cells, 1);
    Count = ParseInt(Cell(cells, 2));
}

}  // namespace quorbit
