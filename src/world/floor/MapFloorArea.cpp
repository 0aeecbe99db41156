/*
 * Builds the floor rectangle either from world edges or from a centre with two axes. Both ways
 * fill the local description and the world bounds together, so later readers can use either
 * without further work.
 */
#include "world/floor/MapFloorArea.h"

#include <algorithm>

namespace quorbit {

namespace {

engine::Vector3 AxisOr(engine::Vector3 axis, engine::Vector3 fallback) {
    return axis.SqrMagnitude() > 1e-4f ? axis.Normalized() : fallback;
}

}  // namespace

// Edges -3, 5, 0 and 4 give the centre (1, 2) and half lengths 4 and 2.
MapFloorArea::MapFloorArea(float left, float right, float bottom, float top)
    : Left(left),
      Right(right),
      Bottom(bottom),
      Top(top),
      Origin((left + right) / 2, (bottom + top) / 2, 0),
      HalfAlong(std::max((right - left) / 2, 0.0f)),
      HalfAcross(std::max((top - bottom) / 2, 0.0f)),
      BoundHalfAlong(HalfAlong),
      BoundHalfAcross(HalfAcross) {}

// The bound halves read HalfAlong and HalfAcross after clamping, which works because those members
// are declared earlier in the struct.
MapFloorArea::MapFloorArea(engine::Vector3 origin, engine::Vector3 along, engine::Vector3 across, float halfAlong,
                           float halfAcross, float boundHalfAlong, float boundHalfAcross)
    : Origin(origin),
      Along(AxisOr(along, {1, 0, 0})),
      Across(AxisOr(across, {0, 1, 0})),
      HalfAlong(std::max(halfAlong, 0.0f)),
      HalfAcross(std::max(halfAcross, 0.0f)),
      BoundHalfAlong(std::max(boundHalfAlong, HalfAlong)),
      BoundHalfAcross(std::max(boundHalfAcross, HalfAcross)) {
    const engine::Vector3 alongExtent = Along * BoundHalfAlong;
    const engine::Vector3 acrossExtent = Across * BoundHalfAcross;
    const engine::Vector3 corners[] = {origin + alongExtent + acrossExtent, origin + alongExtent - acrossExtent,
                                       origin - alongExtent + acrossExtent, origin - alongExtent - acrossExtent};
    // Starting from a real corner matters: starting from 0 would stretch the bounds of a floor far
    // from the world origin back to it.
    Left = Right = corners[0].x;
    Bottom = Top = corners[0].y;
    for (const engine::Vector3& corner : corners) {
        Left = std::min(Left, corner.x);
        Right = std::max(Right, corner.x);
        Bottom = std::min(Bottom, corner.y);
        Top = std::max(Top, corner.y);
    }
}

}  // namespace quorbit
