#include "core/data/rows/FormationGridRow.h"

namespace quorbit {

std::string FormationGridRow::Id() const { return FormationId + ":" + std::to_string(Row); }

std::span<const Column<FormationGridRow>> FormationGridRow::Schema() {
    static constexpr Column<FormationGridRow> columns[] = {
        {"FormationId", &FormationGridRow::FormationId},
        {"Canvas", &FormationGridRow::Canvas},
        {"Scale", &FormationGridRow::Scale},
        {"Row", &FormationGridRow::Row},
        {"Cells", &FormationGridRow::Cells},
    };
    return columns;
}

}  // namespace quorbit
