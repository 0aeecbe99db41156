#include "core/data/rows/TrainingUpgradeRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string TrainingUpgradeRow::Id() const { return std::to_string(Level); }

void TrainingUpgradeRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Level = ParseInt(Cell(cells, 0));
    Damage = ParseFloat(Cell(cells, 1));
    DamageCost = ParseInt(Cell(cells, 2));
    CoolDown = ParseFloat(Cell(cells, 3));
    CoolDownCost = ParseInt(Cell(cells, 4));
    Amount = ParseFloat(Cell(cells, 5));
    AmountCost = ParseInt(Cell(cells, 6));
}

}  // namespace quorbit
