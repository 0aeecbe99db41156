#include "core/data/rows/MedalRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

void MedalRow::LoadCsv(const CsvCells& headers, const CsvCells& cells) {
    Name = Cell(cells, 0);
    Localize = Cell(cells, 1);
    Grade = ParseEnum(Cell(cells, 2), WeaponGrade::D);
    CritChance = ParseFloat(HeaderCell(headers, cells, 3, {"CritChance", "CriticalChance", "치명타 확률"}));
    CritMultiplier = ParseFloat(HeaderCell(headers, cells, 4, {"CritMultiplier", "CriticalDamage", "치명타 공격력"}));
}

std::string MedalRow::HeaderCell(const CsvCells& headers, const CsvCells& cells, int fallback,
                                 std::initializer_list<std::string_view> names) {
    int column = FindHeader(headers, names);
    return Cell(cells, column >= 0 ? column : fallback);
}

}  // namespace quorbit
