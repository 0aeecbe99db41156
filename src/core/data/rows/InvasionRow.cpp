#include "core/data/rows/InvasionRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string InvasionRow::Id() const { return Stage; }

void InvasionRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Stage = Cell(cells, 0);
    MonsterType = Cell(cells, 1);
    MonsterValue = ParseInt(Cell(cells, 2));
    MonsterHp = ParseBigNumber(Cell(cells, 3));
    MonsterSpeed = ParseFloat(Cell(cells, 4));
    MonsterCount = ParseInt(Cell(cells, 5));
    RewardValue = ParseInt(Cell(cells, 6));
}

}  // namespace quorbit
