/*
 * Finds when a moving point enters a box centred at the origin, by narrowing one time interval
 * axis by axis.
 */
#include "world/combat/SweptHitTests.h"

namespace quorbit {

namespace {

bool ClipAxis(float origin, float delta, float half, float& enter, float& exit) {
    // Without motion along this axis there are no crossing times to divide for; the point is
    // within the slab for the whole path or not at all.
    if (std::fabs(delta) <= 1e-6f) return -half <= origin && origin <= half;
    const float t1 = (-half - origin) / delta, t2 = (half - origin) / delta;
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
    return exit >= enter && enter <= 1 && exit >= 0;
}

}  // namespace

// From (-3, 0) to (1, 0) with half extents of 1, the x axis gives entry 0.5 and exit 1, and the y
// axis leaves them unchanged.
bool TrySegmentAabb(engine::Vector2 from, engine::Vector2 to, engine::Vector2 half, float& enter) {
    enter = 0;
    float exit = 1;
    const engine::Vector2 delta = to - from;
    return ClipAxis(from.x, delta.x, half.x, enter, exit) && ClipAxis(from.y, delta.y, half.y, enter, exit);
}

}  // namespace quorbit
