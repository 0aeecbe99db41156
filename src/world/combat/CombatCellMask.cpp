/*
 * Turns rows of text into a list of occupied cells and answers occupancy from that list. FromRows
 * validates the text and collects the cells, and SingleCell takes the same path. The constructor
 * has the last word and refuses an empty list. The list's order matters, because
 * CellMaskCombatHitShape uses a cell's index as its part index.
 */
#include "world/combat/CombatCellMask.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/Format.h"

namespace quorbit {

CombatCellMask::CombatCellMask(int columns, int rows, std::vector<MaskCell> cells)
    : columns_(columns), rows_(rows), cells_(std::move(cells)) {
    // Tests the member, since the parameter has already been moved from.
    if (cells_.empty()) throw std::invalid_argument("A combat cell mask requires at least one occupied cell.");
}

CombatCellMask CombatCellMask::FromRows(std::span<const std::string> topToBottomRows) {
    if (topToBottomRows.empty()) throw std::invalid_argument("A combat cell mask requires rows.");
    const std::size_t columns = topToBottomRows.front().size();
    if (columns == 0) throw std::invalid_argument("A combat cell mask requires columns.");
    const int rows = static_cast<int>(topToBottomRows.size());
    std::vector<MaskCell> cells;
    for (int r = 0; r < rows; ++r) {
        const std::string& row = topToBottomRows[static_cast<std::size_t>(r)];
        if (row.size() != columns)
            throw std::invalid_argument(engine::Format("Combat cell mask row {0} must have {1} columns.", r, columns));
        for (std::size_t c = 0; c < columns; ++c) {
            if (row[c] == '1') {
                // Text runs top to bottom but cell rows count upward: of three rows, r = 0 becomes
                // row 2 and r = 2 becomes row 0.
                cells.push_back({static_cast<int>(c), rows - 1 - r});
            } else if (row[c] != '0') {
                throw std::invalid_argument(
                    engine::Format("Combat cell masks accept only 0 or 1, but row {0}, column {1} was '{2}'.", r, c,
                                   std::string_view(&row[c], 1)));
            }
        }
    }
    // Text of zeros only gets this far with no cells, and the constructor throws.
    return CombatCellMask(static_cast<int>(columns), rows, std::move(cells));
}

CombatCellMask CombatCellMask::SingleCell() {
    const std::string row = "1";
    return FromRows(std::span(&row, 1));
}

bool CombatCellMask::IsOccupied(int column, int row) const {
    return std::ranges::find(cells_, MaskCell{column, row}) != cells_.end();
}

}  // namespace quorbit
