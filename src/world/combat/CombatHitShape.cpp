/*
 * Tracks the two centres that the swept queries move between, and supplies the default first-hit
 * query on top of the full collection.
 */
#include "world/combat/CombatHitShape.h"

#include <algorithm>

namespace quorbit {

void CombatHitShape::Teleport(engine::Vector2 center) { Synchronize(center, center); }

// A second move within one frame drops the first one's start, so the sweep covers only the last
// step.
void CombatHitShape::MoveTo(engine::Vector2 center) { Synchronize(center_, center); }

void CombatHitShape::Synchronize(engine::Vector2 previousCenter, engine::Vector2 center) {
    previousCenter_ = previousCenter;
    center_ = center;
}

bool CombatHitShape::TryFirstSegmentHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                        float projectileRadius, std::vector<CombatHit>& scratch,
                                        CombatHit& first) const {
    if (CollectSegmentHits(projectileFrom, projectileTo, projectileRadius, scratch) == 0) return false;
    // Taking the front is right only because CollectSegmentHits returns its hits in path-time
    // order.
    first = scratch.front();
    return true;
}

engine::Vector2 ClampIntoRect(engine::Vector2 p, const engine::Rect& area) {
    return {std::min(std::max(p.x, area.x), area.XMax()), std::min(std::max(p.y, area.y), area.YMax())};
}

}  // namespace quorbit
