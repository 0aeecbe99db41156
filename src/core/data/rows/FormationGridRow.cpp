#include "core/data/rows/FormationGridRow.h"

#include "core/data/CsvRowUtil.h"
#include "core/numbers/NumberText.h"

namespace quorbit {

using namespace CsvRowUtil;

namespace {

constexpr int kFirstCellColumn = 4;

bool IsCellHeader(std::string_view header) {
    header = NumberText::Trim(header);
    return header.size() >= 2 && header[0] == 'C' && NumberText::ParseInt32(header.substr(1)).has_value();
}

}  // namespace

std::string FormationGridRow::Id() const { return FormationId + ":" + std::to_string(Row); }

void FormationGridRow::LoadCsv(const CsvCells& headers, const CsvCells& cells) {
    FormationId = Cell(cells, 0);
    Canvas = Cell(cells, 1);
    Scale = Cell(cells, 2);
    Row = ParseInt(Cell(cells, 3));
    int count = 0;
    for (size_t i = kFirstCellColumn; i < headers.size(); ++i) {
        if (IsCellHeader(headers[i])) ++count;
    }
    // Cell columns are taken to be consecutive from position 4; their numbers are not used.
    Cells.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) Cells[static_cast<size_t>(i)] = ParseInt(Cell(cells, kFirstCellColumn + i));
}

}  // namespace quorbit
