#pragma once
// One row of a formation's grid; one file per formation in the folder "Waves", named after the formation.

#include <span>
#include <string>
#include <vector>

#include "core/data/TableRow.h"

namespace quorbit {

struct FormationGridRow {
    std::string FormationId;
    std::string Canvas;
    std::string Scale;
    int Row = 0;
    // One entry per cell column: the header cells from position 4 on that read C followed by an integer.
    std::vector<int> Cells;

    std::string Id() const;
    // Row is at most 16, and so is the number of cells.
    static std::span<const Column<FormationGridRow>> Schema();
};

}  // namespace quorbit
