#include "core/data/rows/SkinRow.h"

#include "core/data/CsvRowUtil.h"
#include "core/numbers/NumberText.h"

namespace quorbit {

using namespace CsvRowUtil;

void SkinRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Name = Cell(cells, 0);
    Localize = Cell(cells, 1);
    Cost = ParseInt(Cell(cells, 2));
    Damage = ParseFloat(Cell(cells, 3));
    CoolDown = ParseFloat(Cell(cells, 4));
    GoldMultiplier = ParseFloat(Cell(cells, 5));
    CatIndex = ParseInt(Cell(cells, 6));
    FaceIndex = ParseInt(Cell(cells, 7));
    if (CatIndex <= 0) {
        if (auto number = NumberText::ParseInt32(Name)) CatIndex = *number;
    }
    if (FaceIndex <= 0) FaceIndex = CatIndex;
}

}  // namespace quorbit
