#pragma once
// The cells of a small grid that one large target occupies. Immutable; never empty.

#include <span>
#include <string>
#include <vector>

#include "world/combat/MaskCell.h"

namespace quorbit {

class CombatCellMask {
public:
    // Throws std::invalid_argument "A combat cell mask requires at least one occupied cell." for no cells.
    CombatCellMask(int columns, int rows, std::vector<MaskCell> cells);

    // Rows of '0' and '1', the top row first; the first row sets the columns. Throws std::invalid_argument for
    // no rows, an empty first row, a row of another length or another character, and a mask of zeros only.
    static CombatCellMask FromRows(std::span<const std::string> topToBottomRows);
    // The one-by-one mask with the cell (0, 0).
    static CombatCellMask SingleCell();

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // In the order the rows were given (top row first), left to right within a row.
    std::span<const MaskCell> Cells() const { return cells_; }
    int OccupiedCellCount() const { return static_cast<int>(cells_.size()); }
    bool IsOccupied(int column, int row) const;

private:
    int columns_;
    int rows_;
    std::vector<MaskCell> cells_;
};

}  // namespace quorbit
