#pragma once
// The swept tests every hit shape shares. Path times are fractions of the projectile's path of this frame;
// a missed test leaves its time at 0.

#include "engine/math/Vector.h"

namespace quorbit {

// A projectile moving from → to against a circle moving over the same frame, radii summed in
// combinedRadius (below 0 counts as 0). Touching at the start hits at 0; a relative motion of at most
// 1e-3 per frame never sweeps; a contact past the path's end (t > 1) is no hit.
bool TrySweptCircle(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, engine::Vector2 targetFrom,
                    engine::Vector2 targetTo, float combinedRadius, float& pathTime);
// TrySweptCircle of a point against the resting unit circle at the origin.
bool TrySegmentUnitCircle(engine::Vector2 from, engine::Vector2 to, float& pathTime);
// Slab test against the box centred at the origin with the half extents; enter is the entry time.
bool TrySegmentAabb(engine::Vector2 from, engine::Vector2 to, engine::Vector2 half, float& enter);

}  // namespace quorbit
