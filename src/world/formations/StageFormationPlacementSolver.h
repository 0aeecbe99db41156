#pragma once
// Where a formation wave sits on screen: the orthographic camera size that fits it, the world position of
// each target from its grid cell, and (while placing) the capture of the wave's cell geometry. Positions
// are laid out for the 9:16 reference screen and adapted to the real one: a wider screen narrows the
// authored band towards the centre and the safe area trims it, while the column spacing stays the
// reference one. Lengths are world units, bands viewport fractions. Stateless.

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "world/camera/ResolutionIndependentMovement.h"
#include "world/formations/StageFormationSequence.h"

namespace quorbit {

// A formation grid cell.
struct FormationCell {
    int Column = 0;
    int Row = 0;
    auto operator<=>(const FormationCell&) const = default;
};

// The cells taken in the wave being placed. Cleared for the next wave, it keeps its storage.
class OccupiedCells {
public:
    OccupiedCells() = default;
    OccupiedCells(std::initializer_list<FormationCell> cells) : cells_(cells) {}

    // False when the cell was taken already.
    bool Take(FormationCell cell) {
        if (Contains(cell)) return false;
        cells_.push_back(cell);
        return true;
    }
    bool Contains(FormationCell cell) const { return std::ranges::find(cells_, cell) != cells_.end(); }
    void Clear() { cells_.clear(); }

private:
    std::vector<FormationCell> cells_;
};

class StageFormationPlacementSolver {
public:
    StageFormationPlacementSolver() = delete;

    // The margin kept free beside a target, at the screen edges and as the least side margin of a formation.
    static constexpr float ScreenPadding = 0.35f;
    // A formation cell is this many target diameters.
    static constexpr float FormationCellMargin = 1.45f;

    // How a formation would look on the reference screen.
    struct ReferenceMetrics {
        float ColumnStep = 0;          // 0 for fewer than 2 columns
        float ViewportWorldWidth = 0;  // the world width of the authored band
    };
    // The columns of a formation on the real screen, and one column's x.
    struct PresentationColumns {
        float CenterX = 0;
        float PositionX = 0;
        float ColumnStep = 0;
    };

    // Makes the camera orthographic, sized (never below CameraSize) so that every formation of the wave
    // fits its band and the space from the player to its top edge. Nothing without a camera or a wave, or
    // while the simulator runs endless targets.
    static void ApplyCamera(engine::Camera* camera, const StageFormationWave* wave);
    // The world position (z 0) of the entry's target, radius being half its authored size; takes its cell
    // in occupiedCells (null: none tracked) and captures the wave's cell geometry and spread fan. Zero
    // without a camera, an entry or its formation.
    static engine::Vector3 Position(const engine::Camera* camera, const StageFormationEntry* entry, float radius,
                                    engine::Vector3 playerPosition, OccupiedCells* occupiedCells);
    // The unit's cell clamped into the grid (the centre cell without a unit); when taken, the first free
    // cell of the rings around it, lower rows first and left to right; when all are taken, the cell itself.
    static FormationCell ResolveCell(const StageFormationUnit* unit, int columns, int rows,
                                     OccupiedCells* occupiedCells);
    // Zeros without a formation.
    static ReferenceMetrics ResolveReferencePresentationMetrics(const StageFormationDefinition* formation, float radius,
                                                                float presentationRadius, float cellSize);
    // The authored band shrunk towards the screen centre on screens wider than 9:16 and cut to the safe
    // area; the ordered authored band when less than 0.01 would be left.
    static HorizontalRange ResolveReferenceCombatViewport(const engine::Camera* camera, float authoredLeft,
                                                          float authoredRight);
    // The columns centred in the band less the padding; the reference column step when there is one.
    static PresentationColumns ResolvePresentationColumns(const engine::Camera* camera, float viewportLeft,
                                                          float viewportRight, int columns, int column, float radius,
                                                          float authoredPadding, float referenceColumnStep);
    // The position pulled inside the band and the view, radius plus ScreenPadding from each edge; z kept.
    static engine::Vector3 ClampToScreen(const engine::Camera* camera, engine::Vector3 position, float radius,
                                         float viewportLeft, float viewportRight);

    // max(DiagonalTargetSize, 2 × max(radius, 0)) × FormationCellMargin.
    static float CellSize(float radius);
    // max(radius, 0) times the scale the entry's target settles at.
    static float PresentationRadius(const StageFormationEntry& entry, float radius);
};

}  // namespace quorbit
