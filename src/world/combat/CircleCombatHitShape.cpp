/*
 * Answers hit queries against a single circle that may have moved during the frame. The swept
 * query takes the circle from previousCenter_ to center_, while the closest-point, circle and area
 * queries use center_ alone. Queries that fill a list clear it first, so it ends with one hit for
 * part 0 or none.
 */
#include "world/combat/CircleCombatHitShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "world/combat/CombatGeometryRevision.h"
#include "world/combat/SweptHitTests.h"

namespace quorbit {

// The zero is only a placeholder: SetRadius applies the floor and advances the geometry revision
// for a new shape too.
CircleCombatHitShape::CircleCombatHitShape(engine::Vector2 center, float radius) : CombatHitShape(center), radius_(0) {
    SetRadius(radius);
}

void CircleCombatHitShape::SetRadius(float radius) {
    // A radius of -2 is stored as 2, and 0 as 0.001.
    radius_ = std::max(std::fabs(radius), MinimumRadius);
    CombatGeometryRevision::Advance();
}

engine::Rect CircleCombatHitShape::BoundsAt(engine::Vector2 center) const {
    return {center.x - radius_, center.y - radius_, 2 * radius_, 2 * radius_};
}

engine::Vector2 CircleCombatHitShape::ClosestPoint(engine::Vector2 worldPoint, int& partIndex) const {
    partIndex = 0;
    const engine::Vector2 d = worldPoint - center_;
    const float squared = d.SqrMagnitude();
    // A point inside the circle is its own closest point. The radius floor also means a
    // zero-length d returns here and never reaches the division below.
    if (squared <= 1e-12f || squared <= radius_ * radius_) return worldPoint;
    // With radius 2 and d = (6, 8), squared is 100 and the factor 0.2, giving center_ + (1.2,
    // 1.6).
    return center_ + d * (radius_ / std::sqrt(squared));
}

int CircleCombatHitShape::CollectSegmentHits(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                             float projectileRadius, std::vector<CombatHit>& results) const {
    results.clear();
    CombatHit hit;
    if (TryFirstSegmentHit(projectileFrom, projectileTo, projectileRadius, results, hit)) results.push_back(hit);
    return static_cast<int>(results.size());
}

bool CircleCombatHitShape::TryFirstSegmentHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                              float projectileRadius, std::vector<CombatHit>&, CombatHit& first) const {
    float t = 0;
    if (!TrySweptCircle(projectileFrom, projectileTo, previousCenter_, center_,
                        std::max(projectileRadius, 0.0f) + radius_, t))
        return false;
    // The point lies on the projectile's centre line, not on the circle's rim.
    first = {0, {}, engine::Vector2::Lerp(projectileFrom, projectileTo, engine::Mathf::Clamp01(t)), t};
    return true;
}

int CircleCombatHitShape::CollectCircleHits(engine::Vector2 center, float radius,
                                            std::vector<CombatHit>& results) const {
    results.clear();
    const float reach = std::max(radius, 0.0f) + radius_;
    // Touching counts: radii 1 and 2 with centres 3 apart give 9 <= 9.
    if ((center - center_).SqrMagnitude() <= reach * reach) {
        int part = 0;
        results.push_back({0, {}, ClosestPoint(center, part), 0});
    }
    return static_cast<int>(results.size());
}

int CircleCombatHitShape::CollectAreaHits(const engine::Rect& worldArea, std::vector<CombatHit>& results) const {
    results.clear();
    const engine::Vector2 p = ClampIntoRect(center_, worldArea);
    // A centre already inside the area has distance 0 and hits at any radius.
    if ((p - center_).SqrMagnitude() <= radius_ * radius_) results.push_back({0, {}, p, 0});
    return static_cast<int>(results.size());
}

}  // namespace quorbit
