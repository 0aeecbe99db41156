/*
 * Turns one formation's table rows into a shared definition and a flat list of units. The matching
 * rows are collected and sorted top first, the first of them supplies the definition's columns,
 * canvas and scale, and then the cells above 0 become units. Table rows count from 1 at the
 * bottom, while units carry 0-based coordinates with y growing upwards.
 */
#include "world/formations/StageFormationGridBuilder.h"

#include <algorithm>

#include "core/data/EnumNames.h"
#include "world/formations/StageFormationParsing.h"

namespace quorbit {

namespace {

// Top row first; rows of equal number keep their table order.
std::vector<const FormationGridRow*> RowsFor(const DataTable<FormationGridRow>& table, std::string_view formationId) {
    std::vector<const FormationGridRow*> rows;
    for (const FormationGridRow& row : table.All()) {
        if (detail::EqualsIgnoringCase(row.FormationId, formationId)) rows.push_back(&row);
    }
    std::ranges::stable_sort(rows,
                             [](const FormationGridRow* a, const FormationGridRow* b) { return a->Row > b->Row; });
    return rows;
}

// first must be the top row: its cell count alone sets the column count (5 when it has no cells),
// so a longer lower row yields units whose GridX lies beyond GridColumns.
StageFormationDefinition CreateDefinition(const FormationGridRow& first, int rowCount) {
    const FormationCanvasPreset canvas = StageFormationParsing::Canvas(first.Canvas);
    return StageFormationDefinition{
        .FormationId = first.FormationId,
        .GridColumns = first.Cells.empty() ? 5 : static_cast<int>(first.Cells.size()),
        .GridRows = std::max(1, rowCount),
        .ViewportLeft = canvas.Left,
        .ViewportRight = canvas.Right,
        .ViewportBottom = canvas.Bottom,
        .ViewportTop = canvas.Top,
        .CellPadding = 0.12f,
        .CameraWorldWidth = StageFormationParsing::ScaleWidth(first.Scale),
    };
}

}  // namespace

bool StageFormationGridBuilder::TryBuild(const DataTable<FormationGridRow>* table, std::string_view formationId,
                                         std::shared_ptr<const StageFormationDefinition>& formation,
                                         std::vector<StageFormationUnit>& units) {
    units.clear();
    formation.reset();
    if (table == nullptr || table->Count() == 0) return false;
    const std::vector<const FormationGridRow*> rows = RowsFor(*table, formationId);
    if (rows.empty()) return false;
    // The highest row number, not the number of rows, sets the height, so a missing row stays as a
    // gap: rows 4, 2 and 1 give GridRows 4 and GridY 3, 1 and 0.
    const int maxRow = std::max(rows.front()->Row, 0);
    formation = std::make_shared<const StageFormationDefinition>(CreateDefinition(*rows.front(), std::max(maxRow, 1)));
    for (const FormationGridRow* row : rows) {
        const int gridY = std::clamp(row->Row - 1, 0, std::max(maxRow - 1, 0));
        for (std::size_t column = 0; column < row->Cells.size(); ++column) {
            const int value = row->Cells[column];
            // Empty cells are skipped but keep their column, while Order counts units alone: a top
            // row of 0, 2, 5 gives Order 1 at GridX 1 with variant 2, then Order 2 at GridX 2 with
            // variant 3.
            if (value <= 0) continue;
            units.push_back({.FormationId = std::string(formationId),
                             .Order = static_cast<int>(units.size()) + 1,
                             .EnemyVariant = std::min(value, 3),
                             .GridX = static_cast<int>(column),
                             .GridY = gridY});
        }
    }
    return !units.empty();
}

}  // namespace quorbit
