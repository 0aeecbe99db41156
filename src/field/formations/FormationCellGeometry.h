#pragma once
// The combat grid captured for the current formation, and the geometry weapons resolve from it.
// Least form until the targets land: the grid comes from the viewport band, the spread fan is set directly.

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace quorbit {

class FormationCellGeometry {
public:
    FormationCellGeometry() = delete;

    // A grid of square cells over the viewport band (bounds clamped to 0..1 and ordered; at least 1 column
    // and row) on the plane z = planeZ; nothing without a camera.
    static void CaptureGrid(const engine::Camera* camera, float viewportLeft, float viewportRight, float viewportBottom,
                            float viewportTop, int columns, int rows, float planeZ);
    // The fan of a spread shot: half angle between neighbouring pellets (degrees) and forward distance.
    static void CaptureSpreadFan(float halfAngleDegrees, float forwardDistance);
    // Drops the captured grid and fan; also runs at every statics reset.
    static void Reset();

    // aim = origin + forward (normalised; up when shorter than 0.01) turned about the view axis by
    // -(columnOffset × half angle) degrees, times the forward distance. False (aim = origin) without a fan.
    static bool TryResolveSpreadFan(engine::Vector3 origin, engine::Vector3 forward, int columnOffset,
                                    engine::Vector3& aim);
    // ColumnStep and 3 × ColumnStep; false (zeros) unless the grid has at least 3 columns.
    static bool TryResolveThreeColumns(float beamCenterX, float& damageHalfWidth, float& visualFullWidth);
    // Explode: the diagonal of a step plus half a cell; other types the larger axis of it; at least 0.1.
    // False (0) without a grid.
    static bool TryResolveAreaEffectRadius(WeaponType type, float& radius);
    // min(max(visualRadius, 0), 0.28 × the smaller step): a target's radius counts for at most 28 % of a cell.
    static float AreaEffectContactRadius(float visualRadius);
    // rangeCells (at least 0) steps on each axis; false when either is not above 0.
    static bool TryResolveAreaEffectHalfExtents(float rangeCells, engine::Vector2& halfExtents);
    // A diamond measured in cells: |dx| / ColumnStep + |dy| / RowStep within rangeCells plus the contact
    // radius in cells; false without a grid.
    static bool IsWithinOrthogonalAreaEffectCellRange(engine::Vector3 origin, engine::Vector3 target,
                                                      float rangeCells, float targetRadius);
    // max(visualRadius, 0), limited to 0.28 × the smaller cell side; the result tells whether a grid exists.
    static bool TryResolveContactRadius(float visualRadius, float& contactRadius);
    // Whether target lies within rangeCells cells of origin on both axes, grown by the target radius;
    // false (and withinRange false) without a grid.
    static bool TryIsWithinCellRange(engine::Vector3 origin, engine::Vector3 target, float rangeCells,
                                     float targetRadius, bool& withinRange);
    // False without a grid or with a cell size that is not positive.
    static bool TryResolveCellSize(float& width, float& height);
};

}  // namespace quorbit
