#pragma once
// The combat grid of the current formation (column and row centres, cell sizes) and the spread fan of the
// spread weapon, as the last capture left them, and the geometry weapons resolve from them. Without a
// captured grid every query answers that there is no geometry (false, 0 or the untouched fallback).
// Positions are 3D; only x and y count.

#include <span>

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace quorbit {

class FormationCellGeometry {
public:
    FormationCellGeometry() = delete;

    // The centre and side of square cells that fit a viewport band (ordered, within 0..1) on the plane.
    struct SquareGrid {
        engine::Vector2 Center;
        float CellSize = 0;
    };

    // The grid of square cells over the viewport band (bounds clamped to 0..1 and ordered; at least 1
    // column and row) on the plane z = planeZ; nothing without a camera.
    static void CaptureGrid(const engine::Camera* camera, float viewportLeft, float viewportRight, float viewportBottom,
                            float viewportTop, int columns, int rows, float planeZ);
    // The square cell fitting the band's width over columns and its height over rows, measured through the
    // band's middle; at least 0.001.
    static SquareGrid ResolveSquareGrid(const engine::Camera& camera, float viewportLeft, float viewportRight,
                                        float viewportBottom, float viewportTop, int columns, int rows, float planeZ);
    // A grid whose cells are one step wide and high (steps at least 0.001; at least 1 column and row).
    static void CaptureWorldGrid(engine::Vector2 center, int columns, int rows, float columnStep, float rowStep);
    static void CaptureWorldGrid(engine::Vector2 center, int columns, int rows, float cellSize);
    // The spread fan: a pellet one column aside over the forward distance reaches the neighbouring column,
    // half angle atan2(columnStep, forwardDistance) (0 unless both are above 0; both stored at least 0).
    static void CaptureSpreadFan(float columnStep, float forwardDistance);
    // Drops the captured grid and fan; also runs at every statics reset.
    static void Reset();

    // The captured centres, left to right and bottom to top; empty without a grid.
    static std::span<const float> ColumnCenters();
    static std::span<const float> RowCenters();
    // The captured cell size and the area-effect cell (the steps); 0 without a grid.
    static float CellWidth();
    static float CellHeight();
    static float AreaEffectCellWidth();
    static float AreaEffectCellHeight();
    // Whether a fan with a positive half angle and forward distance was captured.
    static bool SpreadFanReady();

    // aim = origin + forward (normalised; up when not longer than 0.01) turned about the view axis by
    // -(columnOffset × half angle) degrees, times the forward distance. False (aim = origin) without a fan.
    static bool TryResolveSpreadFan(engine::Vector3 origin, engine::Vector3 forward, int columnOffset,
                                    engine::Vector3& aim);

    // Explode: the diagonal of a step plus half a cell; other types the larger axis of it; at least 0.1.
    // False (0) without a grid.
    static bool TryResolveAreaEffectRadius(WeaponType type, float& radius);
    // min(max(visualRadius, 0), 0.28 × the smaller step): a target's radius counts for at most 28 % of a cell.
    static float AreaEffectContactRadius(float visualRadius);
    // A rectangle rangeCells (at least 0) steps out on each axis, grown by the contact radius.
    static bool IsWithinAreaEffectCellRange(engine::Vector3 origin, engine::Vector3 target, float rangeCells,
                                            float targetRadius);
    // rangeCells (at least 0) steps on each axis; false when either is not above 0.
    static bool TryResolveAreaEffectHalfExtents(float rangeCells, engine::Vector2& halfExtents);
    // A diamond measured in cells: |dx| / ColumnStep + |dy| / RowStep within rangeCells plus the contact
    // radius in cells; false without a grid.
    static bool IsWithinOrthogonalAreaEffectCellRange(engine::Vector3 origin, engine::Vector3 target, float rangeCells,
                                                      float targetRadius);

    // Whether target lies within rangeCells cells of origin on both axes, grown by the target radius;
    // false (and withinRange false) without a grid.
    static bool TryIsWithinCellRange(engine::Vector3 origin, engine::Vector3 target, float rangeCells,
                                     float targetRadius, bool& withinRange);
    // Whether the nearest cells of origin and target lie within rangeCells steps (Manhattan); false (and
    // withinRange false) without a grid.
    static bool TryIsWithinOrthogonalCellRange(engine::Vector3 origin, engine::Vector3 target, int rangeCells,
                                               bool& withinRange);
    // False (zeros) without a grid or with a cell size that is not positive.
    static bool TryResolveCellSize(float& width, float& height);
    // max(visualRadius, 0), limited to 0.28 × the smaller cell side; the result tells whether a grid exists.
    static bool TryResolveContactRadius(float visualRadius, float& contactRadius);

    // ColumnStep and 3 × ColumnStep; false (zeros) unless the grid has at least 3 columns.
    static bool TryResolveThreeColumns(float beamCenterX, float& damageHalfWidth, float& visualFullWidth);
    // The column whose centre is nearest x, the lower on a tie; 0 without columns.
    static int ClosestColumn(float x);
    // The column holding x (within half a cell and 0.001) and its centre; false (-1, x) when none.
    static bool TryResolveColumn(float x, int& column, float& centerX);
    // The bounds of the column holding x; false (both x) when none.
    static bool TryResolveColumnBounds(float x, float& minX, float& maxX);
    // targetX when one column holds both x values, so a straight shot keeps the target's exact x; false
    // (sourceX) otherwise.
    static bool TryResolveSharedColumnTargetX(float sourceX, float targetX, float& correctedX);
};

}  // namespace quorbit
