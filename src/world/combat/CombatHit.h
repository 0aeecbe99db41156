#pragma once
// One hit of a hit-shape query.

#include "engine/math/Vector.h"
#include "world/combat/MaskCell.h"

namespace quorbit {

struct CombatHit {
    int PartIndex = 0;  // 0 for single-part shapes
    MaskCell Cell;      // the part's mask cell; (0, 0) for single-part shapes
    engine::Vector2 Point;
    float PathTime = 0;  // 0..1 along the projectile's path of this frame; 0 for circle, area and cell queries
};

// Ascending path time: the order of a segment query's hits.
constexpr bool CompareHitTime(const CombatHit& left, const CombatHit& right) { return left.PathTime < right.PathTime; }

}  // namespace quorbit
