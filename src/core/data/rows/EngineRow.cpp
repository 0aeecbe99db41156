#include "core/data/rows/EngineRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string EngineRow::Id() const { return Name; }

void EngineRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Name = Cell(cells, 0);
    Localize = Cell(cells, 1);
    Grade = ParseEnum(Cell(cells, 2), WeaponGrade::D);
    GoldMultiplier = ParseFloat(Cell(cells, 3));
    MoveSpeed = ParseFloat(Cell(cells, 4));
}

}  // namespace quorbit
