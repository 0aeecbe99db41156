/*
 * Holds one shared combat grid and one spread fan, and answers range, radius and column questions
 * against them. A capture call fills the grid, either from a camera's viewport rectangle or from
 * world measurements, and the fan is captured separately; both must happen before the queries that
 * use them. Without a grid, the Try queries that need one return false and the plain getters give
 * zero or an empty span. Both capture paths pass a cell size equal to the step on each axis. Reset
 * drops grid and fan together.
 */
#include "world/formations/FormationCellGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "world/camera/StageCameraView.h"
#include "world/combat/CombatGridSnapshot.h"

namespace quorbit {

namespace {

struct Captured {
    std::optional<CombatGridSnapshot> grid;
    float spreadColumnStep = 0;
    float spreadForwardDistance = 0;
    float spreadHalfAngleDegrees = 0;
};

// The local static is built on first use, so it is ready even if something reaches it during
// static initialisation.
Captured& State() {
    static Captured state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &FormationCellGeometry::Reset);

// The captured grid; null when none.
const CombatGridSnapshot* Grid() { return State().grid ? &*State().grid : nullptr; }

// Captures the grid in the storage of the one before.
void Capture(engine::Vector2 center, int columns, int rows, float columnStep, float rowStep, float cellWidth,
             float cellHeight) {
    // Replaces the previous grid entirely; the fan is left alone.
    std::optional<CombatGridSnapshot>& grid = State().grid;
    if (grid) {
        grid->Capture(center, columns, rows, columnStep, rowStep, cellWidth, cellHeight);
    } else {
        grid.emplace(center, columns, rows, columnStep, rowStep, cellWidth, cellHeight);
    }
}

// The slack that lets a point on a column's edge still count as inside it.
constexpr float kColumnEdgeTolerance = 0.001f;

// The column must be a valid index, as it is not checked here. With a cell width of 1, points up
// to 0.501 from the centre are accepted.
bool IsInsideColumn(const CombatGridSnapshot& grid, int column, float x) {
    return std::fabs(x - grid.ColumnCenters()[static_cast<std::size_t>(column)]) <=
           grid.CellWidth() * 0.5f + kColumnEdgeTolerance;
}

}  // namespace

void FormationCellGeometry::CaptureGrid(const engine::Camera* camera, float viewportLeft, float viewportRight,
                                        float viewportBottom, float viewportTop, int columns, int rows, float planeZ) {
    if (camera == nullptr) return;
    const float left = engine::Mathf::Clamp01(std::min(viewportLeft, viewportRight));
    const float right = engine::Mathf::Clamp01(std::max(viewportLeft, viewportRight));
    const float bottom = engine::Mathf::Clamp01(std::min(viewportBottom, viewportTop));
    const float top = engine::Mathf::Clamp01(std::max(viewportBottom, viewportTop));
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const SquareGrid square = ResolveSquareGrid(*camera, left, right, bottom, top, columns, rows, planeZ);
    Capture(square.Center, columns, rows, square.CellSize, square.CellSize, square.CellSize, square.CellSize);
}

// The smaller of the two fitted sizes becomes the side of every cell, so the grid stays inside the
// measured area. An area of 8 by 6 with 4 columns and 2 rows fits 2 by 3, giving cells of 2 and a
// grid 8 wide and 4 high, centred with 1 free above and below.
FormationCellGeometry::SquareGrid FormationCellGeometry::ResolveSquareGrid(const engine::Camera& camera,
                                                                           float viewportLeft, float viewportRight,
                                                                           float viewportBottom, float viewportTop,
                                                                           int columns, int rows, float planeZ) {
    // Width is measured at mid height and height at mid width, since under a tilted perspective
    // camera the visible span changes across the plane.
    const float midY = engine::Mathf::Clamp01((viewportBottom + viewportTop) * 0.5f);
    const float midX = engine::Mathf::Clamp01((viewportLeft + viewportRight) * 0.5f);
    const float xL = StageCameraView::ViewportToWorldOnPlane(&camera, viewportLeft, midY, planeZ).x;
    const float xR = StageCameraView::ViewportToWorldOnPlane(&camera, viewportRight, midY, planeZ).x;
    const float yB = StageCameraView::ViewportToWorldOnPlane(&camera, midX, viewportBottom, planeZ).y;
    const float yT = StageCameraView::ViewportToWorldOnPlane(&camera, midX, viewportTop, planeZ).y;
    const float cellWidth = std::max(std::fabs(xR - xL), 0.001f) / static_cast<float>(std::max(columns, 1));
    const float cellHeight = std::max(std::fabs(yT - yB), 0.001f) / static_cast<float>(std::max(rows, 1));
    return {{(xL + xR) * 0.5f, (yB + yT) * 0.5f}, std::max(std::min(cellWidth, cellHeight), 0.001f)};
}

void FormationCellGeometry::CaptureWorldGrid(engine::Vector2 center, int columns, int rows, float columnStep,
                                             float rowStep) {
    // The lower limit keeps the steps above zero, because the orthogonal range test divides by
    // them.
    columnStep = std::max(columnStep, 0.001f);
    rowStep = std::max(rowStep, 0.001f);
    Capture(center, std::max(columns, 1), std::max(rows, 1), columnStep, rowStep, columnStep, rowStep);
}

void FormationCellGeometry::CaptureWorldGrid(engine::Vector2 center, int columns, int rows, float cellSize) {
    CaptureWorldGrid(center, columns, rows, cellSize, cellSize);
}

// The angle is the one under which one column step is seen at the forward distance: 1.5 over 6
// gives about 14 degrees. If either input is zero or less the angle is 0 and SpreadFanReady
// reports false.
void FormationCellGeometry::CaptureSpreadFan(float columnStep, float forwardDistance) {
    Captured& state = State();
    state.spreadColumnStep = std::max(columnStep, 0.0f);
    state.spreadForwardDistance = std::max(forwardDistance, 0.0f);
    state.spreadHalfAngleDegrees =
        state.spreadColumnStep > 0 && state.spreadForwardDistance > 0
            ? std::atan2(state.spreadColumnStep, state.spreadForwardDistance) * engine::Mathf::kRad2Deg
            : 0.0f;
}

void FormationCellGeometry::Reset() { State() = Captured{}; }

// The span is a view without ownership, so copy out any values needed beyond the next capture or
// Reset.
std::span<const float> FormationCellGeometry::ColumnCenters() {
    return Grid() ? Grid()->ColumnCenters() : std::span<const float>{};
}

std::span<const float> FormationCellGeometry::RowCenters() {
    return Grid() ? Grid()->RowCenters() : std::span<const float>{};
}

float FormationCellGeometry::CellWidth() { return Grid() ? Grid()->CellWidth() : 0.0f; }
float FormationCellGeometry::CellHeight() { return Grid() ? Grid()->CellHeight() : 0.0f; }
float FormationCellGeometry::AreaEffectCellWidth() { return Grid() ? Grid()->ColumnStep() : 0.0f; }
float FormationCellGeometry::AreaEffectCellHeight() { return Grid() ? Grid()->RowStep() : 0.0f; }

bool FormationCellGeometry::SpreadFanReady() {
    return State().spreadHalfAngleDegrees > 0 && State().spreadForwardDistance > 0;
}

// The aim lies on an arc, at the forward distance from the origin whatever the offset: with 14
// degrees per column, offset 2 turns by 28 degrees. A forward vector of almost no length is
// replaced by up. On failure aim holds the origin.
bool FormationCellGeometry::TryResolveSpreadFan(engine::Vector3 origin, engine::Vector3 forward, int columnOffset,
                                                engine::Vector3& aim) {
    aim = origin;
    if (!SpreadFanReady()) return false;
    const engine::Vector3 unit = forward.SqrMagnitude() <= 0.0001f ? engine::Vector3::Up() : forward.Normalized();
    const engine::Quaternion turn =
        engine::Quaternion::Euler(0, 0, -static_cast<float>(columnOffset) * State().spreadHalfAngleDegrees);
    aim = origin + turn * unit * State().spreadForwardDistance;
    return true;
}

// Reaches from a cell's centre to the far edge of its neighbour, and for Explode to that
// neighbour's far corner. With steps and cells of 1 both reaches are 1.5, so the radius is 1.5, or
// about 2.12 for Explode.
bool FormationCellGeometry::TryResolveAreaEffectRadius(WeaponType type, float& radius) {
    radius = 0;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const float across = grid->ColumnStep() + grid->CellWidth() * 0.5f;
    const float along = grid->RowStep() + grid->CellHeight() * 0.5f;
    radius = type == WeaponType::Explode ? std::sqrt(across * across + along * along) : std::max(across, along);
    radius = std::max(radius, 0.1f);
    return true;
}

// Caps the radius at 28 percent of the smaller cell side, so a large visual does not count as hit
// from far off: 0.5 on cells of 1.5 by 1.2 becomes 0.336. Without a grid the result is 0.
float FormationCellGeometry::AreaEffectContactRadius(float visualRadius) {
    return std::min(std::max(visualRadius, 0.0f), 0.28f * std::min(AreaEffectCellWidth(), AreaEffectCellHeight()));
}

// Tests each axis on its own, so the area is a rectangle and diagonal neighbours count. With cells
// of 1, range 1 and a contact radius of 0.28, each axis may differ by up to 1.28.
bool FormationCellGeometry::IsWithinAreaEffectCellRange(engine::Vector3 origin, engine::Vector3 target,
                                                        float rangeCells, float targetRadius) {
    const float radius = AreaEffectContactRadius(targetRadius), cells = std::max(rangeCells, 0.0f);
    return std::fabs(target.x - origin.x) <= radius + cells * AreaEffectCellWidth() &&
           std::fabs(target.y - origin.y) <= radius + cells * AreaEffectCellHeight();
}

// A range of zero or less returns false just as a missing grid does, with both extents written as
// 0.
bool FormationCellGeometry::TryResolveAreaEffectHalfExtents(float rangeCells, engine::Vector2& halfExtents) {
    const float cells = std::max(rangeCells, 0.0f);
    halfExtents = {cells * AreaEffectCellWidth(), cells * AreaEffectCellHeight()};
    return halfExtents.x > 0 && halfExtents.y > 0;
}

bool FormationCellGeometry::IsWithinOrthogonalAreaEffectCellRange(engine::Vector3 origin, engine::Vector3 target,
                                                                  float rangeCells, float targetRadius) {
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    // Adds the distances of both axes in cells, which makes the area a diamond: a target one
    // column and one row away counts as 2 and lies outside a range of 1.
    const float cells =
        std::fabs(target.x - origin.x) / grid->ColumnStep() + std::fabs(target.y - origin.y) / grid->RowStep();
    return cells <= std::max(rangeCells, 0.0f) +
                        AreaEffectContactRadius(targetRadius) / std::min(grid->ColumnStep(), grid->RowStep());
}

// The return value says whether a grid exists; the answer itself is in withinRange. Unlike the
// area effect test, the target radius is added without the cap.
bool FormationCellGeometry::TryIsWithinCellRange(engine::Vector3 origin, engine::Vector3 target, float rangeCells,
                                                 float targetRadius, bool& withinRange) {
    withinRange = false;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const float radius = std::max(targetRadius, 0.0f), cells = std::max(rangeCells, 0.0f);
    withinRange = std::fabs(target.x - origin.x) <= radius + cells * grid->CellWidth() &&
                  std::fabs(target.y - origin.y) <= radius + cells * grid->CellHeight();
    return true;
}

// Compares whole cells, so the position within a cell does not matter. From column 1, row 0 to
// column 2, row 2 is 3 cells. A range of 0 or less accepts the origin's own cell alone.
bool FormationCellGeometry::TryIsWithinOrthogonalCellRange(engine::Vector3 origin, engine::Vector3 target,
                                                           int rangeCells, bool& withinRange) {
    withinRange = false;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const int columns = std::abs(grid->NearestColumn(target.x) - grid->NearestColumn(origin.x));
    const int rows = std::abs(grid->NearestRow(target.y) - grid->NearestRow(origin.y));
    withinRange = columns + rows <= std::max(rangeCells, 0);
    return true;
}

bool FormationCellGeometry::TryResolveCellSize(float& width, float& height) {
    width = CellWidth();
    height = CellHeight();
    return width > 0 && height > 0;
}

// Without a grid the output still holds the visual radius, raised to at least 0, and false tells
// the caller that no cap was applied.
bool FormationCellGeometry::TryResolveContactRadius(float visualRadius, float& contactRadius) {
    contactRadius = std::max(visualRadius, 0.0f);
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    contactRadius = std::min(contactRadius, 0.28f * std::min(grid->CellWidth(), grid->CellHeight()));
    return true;
}

// With a step of 1.5 the damage half width is 1.5, which reaches the centres of the neighbouring
// columns, and the visual width is 4.5.
bool FormationCellGeometry::TryResolveThreeColumns(float /*beamCenterX*/, float& damageHalfWidth,
                                                   float& visualFullWidth) {
    damageHalfWidth = 0;
    visualFullWidth = 0;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr || grid->Columns() < 3) return false;
    damageHalfWidth = grid->ColumnStep();
    visualFullWidth = 3 * grid->ColumnStep();
    return true;
}

// Without a grid this gives 0, which is also a real column index; TryResolveColumn tells the two
// cases apart.
int FormationCellGeometry::ClosestColumn(float x) { return Grid() ? Grid()->NearestColumn(x) : 0; }

bool FormationCellGeometry::TryResolveColumn(float x, int& column, float& centerX) {
    column = -1;
    centerX = x;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const int closest = grid->NearestColumn(x);
    // The nearest column may still be too far away, for instance when x lies beyond the outer
    // columns, so its width is checked too.
    if (!IsInsideColumn(*grid, closest, x)) return false;
    column = closest;
    centerX = grid->ColumnCenters()[static_cast<std::size_t>(closest)];
    return true;
}

// The bounds leave out the edge tolerance, so an accepted x can lie up to 0.001 outside them.
bool FormationCellGeometry::TryResolveColumnBounds(float x, float& minX, float& maxX) {
    minX = maxX = x;
    int column = 0;
    float centerX = 0;
    if (!TryResolveColumn(x, column, centerX)) return false;
    minX = centerX - CellWidth() * 0.5f;
    maxX = centerX + CellWidth() * 0.5f;
    return true;
}

// Takes over the target's x when both points lie in the same column. With centres 0 and 1 and a
// width of 1, source 0.1 and target 0.4 give 0.4, while target 0.7 belongs to the next column, so
// the result is false and 0.1.
bool FormationCellGeometry::TryResolveSharedColumnTargetX(float sourceX, float targetX, float& correctedX) {
    correctedX = sourceX;
    const CombatGridSnapshot* grid = Grid();
    if (grid == nullptr) return false;
    const int column = grid->NearestColumn(sourceX);
    if (grid->NearestColumn(targetX) != column || !IsInsideColumn(*grid, column, sourceX) ||
        !IsInsideColumn(*grid, column, targetX))
        return false;
    correctedX = targetX;
    return true;
}

}  // namespace quorbit
