#include "core/data/rows/WeaponRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string WeaponRow::Id() const { return EnumName(Grade) + "_" + EnumName(Type) + "_" + Name; }

void WeaponRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Name = Cell(cells, 0);
    Localize = Cell(cells, 1);
    Grade = ParseEnum(Cell(cells, 2), WeaponGrade::D);
    Type = ParseWeaponType(Cell(cells, 3));
    Damage = ParseBigNumber(Cell(cells, 4));
    CoolDown = ParseFloat(Cell(cells, 5));
    Range = ParseFloat(Cell(cells, 6));
    DetectionRange = ParseFloat(Cell(cells, 7));
    ExplodeRadius = ParseFloat(Cell(cells, 8));
    MinimumInterval = ParseFloat(Cell(cells, 9));
    ExpectedHits = ParseInt(Cell(cells, 10));
}

WeaponType WeaponRow::ParseWeaponType(std::string_view value) {
    return TryParseWeaponType(value).value_or(WeaponType::Projectile);
}

}  // namespace quorbit
