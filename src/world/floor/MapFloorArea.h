#pragma once
// The floor of a stage: an oriented rectangle (a centre and two unit axes with half lengths) with its
// axis-aligned world bounds. The target layout places targets in its local coordinates; the camera is
// clamped to its bounds.

#include "engine/math/Vector.h"

namespace quorbit {

struct MapFloorArea {
    // Axis-aligned world bounds of the bound rectangle.
    float Left = 0, Right = 0, Bottom = 0, Top = 0;
    engine::Vector3 Origin;
    engine::Vector3 Along{1, 0, 0};
    engine::Vector3 Across{0, 1, 0};
    // Half lengths of the usable floor.
    float HalfAlong = 0, HalfAcross = 0;
    // Half lengths behind the bounds, never below the usable ones.
    float BoundHalfAlong = 0, BoundHalfAcross = 0;

    MapFloorArea() = default;
    // An axis-aligned floor; negative extents count as 0 for the half lengths.
    MapFloorArea(float left, float right, float bottom, float top);
    // An oriented floor. An axis whose squared length is 1e-4 or less falls back to +x (along) or +y
    // (across); half lengths below 0 count as 0 and bound halves below the usable ones are raised.
    MapFloorArea(engine::Vector3 origin, engine::Vector3 along, engine::Vector3 across, float halfAlong,
                 float halfAcross, float boundHalfAlong, float boundHalfAcross);

    float Width() const { return Right - Left; }
    float Height() const { return Top - Bottom; }
    float LocalWidth() const { return 2 * HalfAlong; }
    float LocalHeight() const { return 2 * HalfAcross; }
    engine::Vector3 Center() const { return Origin; }

    // The world point at local coordinates along and across the floor from its centre.
    engine::Vector3 LocalToWorld(float along, float across) const { return Origin + Along * along + Across * across; }
};

}  // namespace quorbit
