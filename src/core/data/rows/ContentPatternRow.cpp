#include "core/data/rows/ContentPatternRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string ContentPatternRow::Id() const { return Content; }

void ContentPatternRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Content = Cell(cells, 0);
    PatternMode = Cell(cells, 1);
    RequiresWaveSheet = ParseBool(Cell(cells, 2));
    Columns = ParseInt(Cell(cells, 3));
    Rows = ParseInt(Cell(cells, 4));
    RefillDuration = ParseFloat(Cell(cells, 5));
    HoldViewportY = ParseFloat(Cell(cells, 6));
    FailViewportY = ParseFloat(Cell(cells, 7));
    MoveSpeed = ParseFloat(Cell(cells, 8));
    IntroDistance = ParseFloat(Cell(cells, 9));
    IntroDuration = ParseFloat(Cell(cells, 10));
    ColumnSpacingScale = ParseFloat(Cell(cells, 11));
    VisibleHeightScale = ParseFloat(Cell(cells, 12));
    BufferedTopViewportY = ParseFloat(Cell(cells, 13));
    Notes = Cell(cells, 14);
}

}  // namespace quorbit
