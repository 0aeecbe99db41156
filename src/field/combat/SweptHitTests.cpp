/*
 * Reduces each hit test to one point moving in a straight line past a resting shape at the origin.
 * The circle tests share SweepFrom, which solves a quadratic for the first contact. The box test
 * runs ClipAxis once per axis, each call narrowing the same entry and exit times.
 */
#include "field/combat/SweptHitTests.h"

#include <algorithm>
#include <cmath>

namespace quorbit {

namespace {

// Start s, relative motion d, squared reach r² (already in the unit space of the caller).
bool SweepFrom(engine::Vector2 s, engine::Vector2 d, float squaredReach, float& pathTime) {
    pathTime = 0;
    const float c = s.SqrMagnitude() - squaredReach;
    if (c <= 0) return true;
    const float a = d.SqrMagnitude();
    if (a <= 1e-6f) return false;
    const float b = 2 * engine::Vector2::Dot(s, d);
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;
    // The smaller root is the entry. For s = (-3, 0), d = (4, 0) and a squared reach of 1, a = 16,
    // b = -24, c = 8, the discriminant is 64 and t = 16 / 32 = 0.5.
    const float t = (-b - std::sqrt(discriminant)) / (2 * a);
    if (t < 0 || t > 1) return false;
    pathTime = t;
    return true;
}

bool ClipAxis(float origin, float delta, float half, float& enter, float& exit) {
    // Without motion on this axis the division is impossible; the point is between the sides for
    // the whole path or not at all.
    if (std::fabs(delta) <= 1e-6f) return -half <= origin && origin <= half;
    const float t1 = (-half - origin) / delta, t2 = (half - origin) / delta;
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
    return exit >= enter && enter <= 1 && exit >= 0;
}

}  // namespace

bool TrySweptCircle(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, engine::Vector2 targetFrom,
                    engine::Vector2 targetTo, float combinedRadius, float& pathTime) {
    const float r = std::max(combinedRadius, 0.0f);
    // Subtracting the target's motion from the projectile's lets the target count as resting.
    return SweepFrom(projectileFrom - targetFrom, (projectileTo - projectileFrom) - (targetTo - targetFrom), r * r,
                     pathTime);
}

bool TrySegmentUnitCircle(engine::Vector2 from, engine::Vector2 to, float& pathTime) {
    return SweepFrom(from, to - from, 1, pathTime);
}

bool TrySegmentAabb(engine::Vector2 from, engine::Vector2 to, engine::Vector2 half, float& enter) {
    enter = 0;
    float exit = 1;
    const engine::Vector2 delta = to - from;
    // The second axis starts from the interval the first one left, so both must overlap at one
    // time.
    return ClipAxis(from.x, delta.x, half.x, enter, exit) && ClipAxis(from.y, delta.y, half.y, enter, exit);
}

}  // namespace quorbit
