#pragma once
// Finds the first target a projectile's step crosses.

#include <functional>

#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

// Sweeps a circle of the radius from one point to the next, skipping the excluded target (none for
// null). True with target and point set when a target is crossed; target is borrowed for the call. A query
// only: it runs inside the projectile system's walk and must not fire or release projectiles.
using ProjectilePathHitResolver = std::function<bool(engine::Vector3 from, engine::Vector3 to, float radius,
                                                     TargetModel* excluded, TargetModel*& target,
                                                     engine::Vector3& point)>;

}  // namespace quorbit
