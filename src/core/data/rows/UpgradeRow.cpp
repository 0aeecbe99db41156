#include "core/data/rows/UpgradeRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string UpgradeRow::Id() const { return std::to_string(Level); }

void UpgradeRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Level = ParseInt(Cell(cells, 0));
    UpgradeCost = ParseBigNumber(Cell(cells, 1));
    Damage = ParseFloat(Cell(cells, 2));
    CoolDown = ParseFloat(Cell(cells, 3));
    GoldMultiplier = ParseFloat(Cell(cells, 4));
    // Cell 5 is a column the game does not read.
    MoveSpeed = ParseFloat(Cell(cells, 6));
    CritChance = ParseFloat(Cell(cells, 7));
    CritMultiplier = ParseFloat(Cell(cells, 8));
}

}  // namespace quorbit
