#pragma once
// The hit shapes of a field's targets, and how a shape follows its target.

#include <memory>
#include <unordered_map>

#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/CombatHitShape.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

using TargetHitShapes = std::unordered_map<const TargetModel*, std::shared_ptr<CombatHitShape>>;

// The shape sweeps from the target's collision start to its aim position.
inline void SynchronizeHitShape(CombatHitShape& shape, const TargetModel& target) {
    shape.Synchronize(target.CollisionPreviousPosition().XY(), target.AimPosition().XY());
}

// The shape a target without one of its own is given: a circle of its combat radius at its aim.
inline CircleCombatHitShape FallbackHitShape(const TargetModel& target) {
    return CircleCombatHitShape(target.AimPosition().XY(), target.CombatHitRadius());
}

}  // namespace quorbit
