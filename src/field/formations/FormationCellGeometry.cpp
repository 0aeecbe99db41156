/*
 * Keeps one shared combat grid and one spread fan, and answers the weapons' questions about reach
 * and size from them. CaptureGrid and CaptureSpreadFan fill the two parts independently, Reset
 * empties both, and the other methods only read them. A query made before its part is captured
 * reports false or a zero size, so callers need a fallback. Area effects and the three-column beam
 * measure in steps, while contact radius, cell range and cell size use the cell's own sides;
 * CaptureGrid passes one length for all four, but the queries don't rely on that.
 */
#include "field/formations/FormationCellGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "field/camera/StageCameraView.h"
#include "field/combat/CombatGridSnapshot.h"

namespace quorbit {

namespace {

struct SpreadFan {
    float halfAngleDegrees;
    float forwardDistance;
};

// Each part is optional on its own, so a fan can be in use without a grid and the reverse.
struct Captured {
    std::optional<CombatGridSnapshot> grid;
    std::optional<SpreadFan> fan;
};

// Built on first use, so it exists however early a caller reaches it.
Captured& State() {
    static Captured state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &FormationCellGeometry::Reset);

// The captured grid; null when none.
const CombatGridSnapshot* Grid() { return State().grid ? &*State().grid : nullptr; }

}  // namespace

void FormationCellGeometry::CaptureGrid(const engine::Camera* camera, float viewportLeft, float viewportRight,
                                        float viewportBottom, float viewportTop, int columns, int rows, float planeZ) {
    // An earlier grid stays in force here; only Reset removes it.
    if (camera == nullptr) return;
    // Ordering the bounds lets callers pass them swapped: 0.9 and 0.1 become left 0.1 and right
    // 0.9.
    const float left = engine::Mathf::Clamp01(std::min(viewportLeft, viewportRight));
    const float right = engine::Mathf::Clamp01(std::max(viewportLeft, viewportRight));
    const float bottom = engine::Mathf::Clamp01(std::min(viewportBottom, viewportTop));
    const float top = engine::Mathf::Clamp01(std::max(viewportBottom, viewportTop));
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const engine::Vector2 min = StageCameraView::ViewportToWorldOnPlane(camera, left, bottom, planeZ).XY();
    const engine::Vector2 max = StageCameraView::ViewportToWorldOnPlane(camera, right, top, planeZ).XY();
    // The tighter axis sets the side so that all cells fit. A band of 9 by 12 units with 6 columns
    // and 10 rows allows 1.5 and 1.2, so the side is 1.2 and the columns take 7.2 of the 9 units.
    const float side = std::min(std::fabs(max.x - min.x) / static_cast<float>(columns),
                                std::fabs(max.y - min.y) / static_cast<float>(rows));
    State().grid.emplace((min + max) * 0.5f, columns, rows, side, side, side, side);
}

void FormationCellGeometry::CaptureSpreadFan(float halfAngleDegrees, float forwardDistance) {
    State().fan = SpreadFan{halfAngleDegrees, forwardDistance};
}

void FormationCellGeometry::Reset() { State() = Captured{}; }

bool FormationCellGeometry::TryResolveSpreadFan(engine::Vector3 origin, engine::Vector3 forward, int columnOffset,
                                                engine::Vector3& aim) {
    aim = origin;
    const std::optional<SpreadFan>& fan = State().fan;
    if (!fan) return false;
    const float length = forward.Magnitude();
    const engine::Vector3 unit = length < 0.01f ? engine::Vector3::Up() : forward / length;
    // The minus sign turns positive offsets clockwise. With forward up, offset 1, 10 degrees and
    // distance 5, the aim lies about 0.87 right of the origin and 4.92 above it.
    const float radians = -static_cast<float>(columnOffset) * fan->halfAngleDegrees * engine::Mathf::kDeg2Rad;
    const float cos = std::cos(radians), sin = std::sin(radians);
    const engine::Vector3 turned{unit.x * cos - unit.y * sin, unit.x * sin + unit.y * cos, unit.z};
    aim = origin + turned * fan->forwardDistance;
    return true;
}

bool FormationCellGeometry::TryResolveThreeColumns(float /*beamCenterX*/, float& damageHalfWidth,
                                                   float& visualFullWidth) {
    damageHalfWidth = 0;
    visualFullWidth = 0;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr || grid->Columns() < 3) return false;
    // The beam's centre plays no part. A step of 1.2 gives a damage half width of 1.2 and a visual
    // width of 3.6.
    damageHalfWidth = grid->ColumnStep();
    visualFullWidth = 3 * grid->ColumnStep();
    return true;
}

bool FormationCellGeometry::TryResolveAreaEffectRadius(WeaponType type, float& radius) {
    radius = 0;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    // One step plus half a cell reaches the far edge of the neighbouring cell. With sides of 1.2
    // both values are 1.8, so Explode gets about 2.55, which takes in the diagonal neighbour's far
    // corner, and other types get 1.8.
    const float across = grid->ColumnStep() + grid->CellWidth() * 0.5f;
    const float along = grid->RowStep() + grid->CellHeight() * 0.5f;
    radius = type == WeaponType::Explode ? std::sqrt(across * across + along * along) : std::max(across, along);
    radius = std::max(radius, 0.1f);
    return true;
}

float FormationCellGeometry::AreaEffectContactRadius(float visualRadius) {
    const CombatGridSnapshot* grid = Grid();
    // Without a grid the step is 0, which makes the result 0 whatever the target's radius.
    const float smallerStep = grid == nullptr ? 0.0f : std::min(grid->ColumnStep(), grid->RowStep());
    return std::min(std::max(visualRadius, 0.0f), 0.28f * smallerStep);
}

bool FormationCellGeometry::TryResolveAreaEffectHalfExtents(float rangeCells, engine::Vector2& halfExtents) {
    const CombatGridSnapshot* grid = Grid();
    const float cells = std::max(rangeCells, 0.0f);
    halfExtents = grid == nullptr ? engine::Vector2{} : engine::Vector2{cells * grid->ColumnStep(), cells * grid->RowStep()};
    // A range of 0 cells fails just as a missing grid does, because both leave zero extents.
    return halfExtents.x > 0 && halfExtents.y > 0;
}

bool FormationCellGeometry::IsWithinOrthogonalAreaEffectCellRange(engine::Vector3 origin, engine::Vector3 target,
                                                                  float rangeCells, float targetRadius) {
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const float cells = std::fabs(target.x - origin.x) / grid->ColumnStep() +
                        std::fabs(target.y - origin.y) / grid->RowStep();
    // With steps of 1.2 and a range of 1, the limit is at most 1.28 cells. The diagonal neighbour
    // at (1.2, 1.2) counts as 2 cells and stays out, however large the target is.
    return cells <= std::max(rangeCells, 0.0f) +
                        AreaEffectContactRadius(targetRadius) / std::min(grid->ColumnStep(), grid->RowStep());
}

bool FormationCellGeometry::TryResolveContactRadius(float visualRadius, float& contactRadius) {
    // Set before the grid is looked up, so a caller that gets false still has the unlimited radius
    // to use.
    contactRadius = std::max(visualRadius, 0.0f);
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    contactRadius = std::min(contactRadius, 0.28f * std::min(grid->CellWidth(), grid->CellHeight()));
    return true;
}

bool FormationCellGeometry::TryIsWithinCellRange(engine::Vector3 origin, engine::Vector3 target, float rangeCells,
                                                 float targetRadius, bool& withinRange) {
    withinRange = false;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const float radius = std::max(targetRadius, 0.0f), cells = std::max(rangeCells, 0.0f);
    // Each axis is tested alone and the target radius is not capped, unlike in the diamond test.
    // With sides of 1.2, a range of 1 and a radius of 0.2, each axis allows 1.4, so the diagonal
    // neighbour is in.
    withinRange = std::fabs(target.x - origin.x) <= radius + cells * grid->CellWidth() &&
                  std::fabs(target.y - origin.y) <= radius + cells * grid->CellHeight();
    return true;
}

bool FormationCellGeometry::TryResolveCellSize(float& width, float& height) {
    width = 0;
    height = 0;
    const CombatGridSnapshot* grid = Grid();
    // The negated comparisons also turn away a size that is not a number.
    if (grid == nullptr || !(grid->CellWidth() > 0) || !(grid->CellHeight() > 0)) return false;
    width = grid->CellWidth();
    height = grid->CellHeight();
    return true;
}

}  // namespace quorbit
