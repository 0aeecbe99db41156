/*
 * Tests projectile paths, circles and rectangles against one axis-aligned ellipse. The tests
 * measure offsets from the centre in units of the radii, which turns the ellipse into a unit
 * circle, so a quotient of at most 1 means inside. A moving or round projectile is handled by
 * growing the radii and testing a point. Each collecting method clears the caller's list first and
 * returns its size, 0 or 1.
 */
#include "world/combat/EllipseCombatHitShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "world/combat/CombatGeometryRevision.h"
#include "world/combat/SweptHitTests.h"

namespace quorbit {

namespace {

// A radius of -2 becomes 2 and one of 0 becomes 0.001, so the divisions by a radius or its square
// never meet a zero.
float Radius(float value) { return std::max(std::fabs(value), EllipseCombatHitShape::MinimumRadius); }

}  // namespace

// Goes through SetRadii so that the floor holds from the start; constructing a shape therefore
// advances the geometry revision too.
EllipseCombatHitShape::EllipseCombatHitShape(engine::Vector2 center, engine::Vector2 radii) : CombatHitShape(center) {
    SetRadii(radii);
}

// The revision advances on each call, even when the radii stay the same.
void EllipseCombatHitShape::SetRadii(engine::Vector2 radii) {
    radii_ = {Radius(radii.x), Radius(radii.y)};
    CombatGeometryRevision::Advance();
}

// Serves the current and the previous bounds. Both use the present radii, so a resize changes the
// previous bounds as well.
engine::Rect EllipseCombatHitShape::BoundsAt(engine::Vector2 center) const {
    return engine::Rect::MinMax(center - radii_, center + radii_);
}

// A point inside is its own closest point. For one outside, the outline point is found through the
// single unknown t: with radii (2, 1) and an offset of (4, 0), t converges to 4 and x = 4 × 4 / (4
// + 4) = 2.
engine::Vector2 EllipseCombatHitShape::ClosestPoint(engine::Vector2 worldPoint, int& partIndex) const {
    partIndex = 0;
    const engine::Vector2 d = worldPoint - center_;
    if (EllipseQuotient(d, radii_) <= 1) return worldPoint;
    // Newton on t ≥ 0 for the outline point (r²|d| / (r² + t)) per axis.
    const float rx2 = radii_.x * radii_.x, ry2 = radii_.y * radii_.y;
    const float ax = radii_.x * std::fabs(d.x), ay = radii_.y * std::fabs(d.y);
    // For a point outside, f is positive at t = 0 and falls along a convex curve, so Newton steps
    // approach the root from the left.
    float t = 0;
    for (int step = 0; step < ClosestPointSteps; ++step) {
        const float sx = rx2 + t, sy = ry2 + t;
        const float f = (ax / sx) * (ax / sx) + (ay / sy) * (ay / sy) - 1;
        if (std::fabs(f) <= 1e-5f) break;
        const float slope = -2 * ax * ax / (sx * sx * sx) - 2 * ay * ay / (sy * sy * sy);
        // Avoids dividing by an almost flat slope; the t reached so far is used.
        if (std::fabs(slope) <= 1e-6f) break;
        t = std::max(0.0f, t - f / slope);
    }
    // The solution is found in the positive quadrant from absolute offsets; the return line puts
    // the signs back.
    const float x = rx2 * std::fabs(d.x) / (rx2 + t), y = ry2 * std::fabs(d.y) / (ry2 + t);
    return center_ + engine::Vector2{d.x < 0 ? -x : x, d.y < 0 ? -y : y};
}

int EllipseCombatHitShape::CollectSegmentHits(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                              float projectileRadius, std::vector<CombatHit>& results) const {
    results.clear();
    CombatHit hit;
    if (TryFirstSegmentHit(projectileFrom, projectileTo, projectileRadius, results, hit)) results.push_back(hit);
    return static_cast<int>(results.size());
}

bool EllipseCombatHitShape::TryFirstSegmentHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                               float projectileRadius, std::vector<CombatHit>&,
                                               CombatHit& first) const {
    const float grow = std::max(projectileRadius, 0.0f);
    const engine::Vector2 grown = radii_ + engine::Vector2{grow, grow};
    // The start is taken relative to the previous centre and the end relative to the current one,
    // which folds the shape's own motion into the path. A resting projectile at x = 0 and a shape
    // moving from 5 to 0 give a path from -5 to 0 before scaling.
    const engine::Vector2 from = InRadii(projectileFrom - previousCenter_, grown);
    const engine::Vector2 to = InRadii(projectileTo - center_, grown);
    float t = 0;
    if (!TrySegmentUnitCircle(from, to, t)) return false;
    // The point is the projectile's centre at contact, not a point of the outline.
    first = {0, {}, engine::Vector2::Lerp(projectileFrom, projectileTo, engine::Mathf::Clamp01(t)), t};
    return true;
}

int EllipseCombatHitShape::CollectCircleHits(engine::Vector2 center, float radius,
                                             std::vector<CombatHit>& results) const {
    results.clear();
    const float grow = std::max(radius, 0.0f);
    if (EllipseQuotient(center - center_, radii_ + engine::Vector2{grow, grow}) <= 1) {
        int part = 0;
        // A circle whose centre lies inside the ellipse reports that centre as the hit point.
        results.push_back({0, {}, ClosestPoint(center, part), 0});
    }
    return static_cast<int>(results.size());
}

int EllipseCombatHitShape::CollectAreaHits(const engine::Rect& worldArea, std::vector<CombatHit>& results) const {
    results.clear();
    // Clamping makes the offset smallest on both axes at once, so p also has the area's smallest
    // quotient and one test decides for the whole rectangle.
    const engine::Vector2 p = ClampIntoRect(center_, worldArea);
    if (EllipseQuotient(p - center_, radii_) <= 1) results.push_back({0, {}, p, 0});
    return static_cast<int>(results.size());
}

}  // namespace quorbit
