#pragma once
// One authored formation: its grid and the screen area it was laid out for. Shared by every entry built
// from the same formation occurrence.

#include <string>

namespace quorbit {

struct StageFormationDefinition {
    std::string FormationId;
    int GridColumns = 0;
    int GridRows = 0;
    // The authored screen area, viewport fractions (0 = left or bottom edge, 1 = right or top edge).
    float ViewportLeft = 0;
    float ViewportRight = 0;
    float ViewportBottom = 0;
    float ViewportTop = 0;
    // World units kept free at each side of the formation.
    float CellPadding = 0;
    // World width the formation wants visible; 0 = no wish.
    float CameraWorldWidth = 0;
};

}  // namespace quorbit
