#include "core/data/rows/BossRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string BossRow::Id() const { return std::to_string(Level); }

void BossRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Level = ParseInt(Cell(cells, 0));
    BossType = Cell(cells, 1);
    BossHp = ParseBigNumber(Cell(cells, 2));
    LimitTime = ParseFloat(Cell(cells, 3));
    Reward = ParseInt(Cell(cells, 4));
}

}  // namespace quorbit
