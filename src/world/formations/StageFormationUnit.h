#pragma once
// One occupied cell of a formation's grid.

#include <string>

namespace quorbit {

struct StageFormationUnit {
    // The formation id as it was requested.
    std::string FormationId;
    // 1-based creation order within its formation.
    int Order = 0;
    // 1..3 from a grid cell (a simulator batch copies it unclamped).
    int EnemyVariant = 0;
    // Column, 0 = leftmost.
    int GridX = 0;
    // Row, 0 = the row nearest the player; higher rows lie further up.
    int GridY = 0;
};

}  // namespace quorbit
