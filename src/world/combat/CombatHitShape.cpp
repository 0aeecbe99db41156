#include "world/combat/CombatHitShape.h"

#include <algorithm>

namespace quorbit {

void CombatHitShape::Teleport(engine::Vector2 center) { Synchronize(center, center); }

void CombatHitShape::MoveTo(engine::Vector2 center) { Synchronize(center_, center); }

void CombatHitShape::Synchronize(engine::Vector2 previousCenter, engine::Vector2 center) {
    previousCenter_ = previousCenter;
    center_ = center;
}

engine::Vector2 ClampIntoRect(engine::Vector2 p, const engine::Rect& area) {
    return {std::min(std::max(p.x, area.x), area.XMax()), std::min(std::max(p.y, area.y), area.YMax())};
}

}  // namespace quorbit
