#include "core/data/rows/FormationGridRow.h"

namespace quorbit {

std::string FormationGridRow::Id() const { return FormationId + ":" + std::to_string(Row); }

std::span<const Column<FormationGridRow>> FormationGridRow::Schema() {
    static constexpr Column<FormationGridRow> columns[] = {
        {"FormationId", &FormationGridRow::FormationId},
        {"Canvas", &FormationGridRow::Canvas},
        {"Scale", &FormationGridRow::Scale},
        // The formation's height and width in cells: its targets, and the rings searched for a free cell.
        {.name = "Row", .target = &FormationGridRow::Row, .range = ValueRange::AtMost(16)},
        {.name = "Cells", .target = &FormationGridRow::Cells, .range = ValueRange::AtMost(16)},
    };
    return columns;
}

}  // namespace quorbit
