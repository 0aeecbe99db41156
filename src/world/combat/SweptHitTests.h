#pragma once
// The swept tests every hit shape shares. Path times are fractions of the projectile's path of this frame;
// a missed test leaves its time at 0. The circle tests are inline: every candidate of a shot's path test
// runs one.

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"

namespace quorbit {

// A projectile moving from → to against a circle moving over the same frame, radii summed in
// combinedRadius (below 0 counts as 0). Touching at the start hits at 0; a relative motion of at most
// 1e-3 per frame never sweeps; a contact past the path's end (t > 1) is no hit.
inline bool TrySweptCircle(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, engine::Vector2 targetFrom,
                           engine::Vector2 targetTo, float combinedRadius, float& pathTime);
// TrySweptCircle of a point against the resting unit circle at the origin.
inline bool TrySegmentUnitCircle(engine::Vector2 from, engine::Vector2 to, float& pathTime);
// Slab test against the box centred at the origin with the half extents; enter is the entry time.
bool TrySegmentAabb(engine::Vector2 from, engine::Vector2 to, engine::Vector2 half, float& enter);

namespace detail {
// Start s, relative motion d, squared reach r² (already in the unit space of the caller).
inline bool SweepFrom(engine::Vector2 s, engine::Vector2 d, float squaredReach, float& pathTime) {
    pathTime = 0;
    const float c = s.SqrMagnitude() - squaredReach;
    if (c <= 0) return true;
    const float a = d.SqrMagnitude();
    if (a <= 1e-6f) return false;
    const float b = 2 * engine::Vector2::Dot(s, d);
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;
    const float t = (-b - std::sqrt(discriminant)) / (2 * a);
    if (t < 0 || t > 1) return false;
    pathTime = t;
    return true;
}
}  // namespace detail

bool TrySweptCircle(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, engine::Vector2 targetFrom,
                    engine::Vector2 targetTo, float combinedRadius, float& pathTime) {
    const float r = std::max(combinedRadius, 0.0f);
    return detail::SweepFrom(projectileFrom - targetFrom, (projectileTo - projectileFrom) - (targetTo - targetFrom),
                             r * r, pathTime);
}

bool TrySegmentUnitCircle(engine::Vector2 from, engine::Vector2 to, float& pathTime) {
    return detail::SweepFrom(from, to - from, 1, pathTime);
}

}  // namespace quorbit
