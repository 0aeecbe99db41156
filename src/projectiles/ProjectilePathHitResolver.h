#pragma once
// Finds the first target a projectile's step crosses.

#include <functional>

#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

// Sweeps a circle of the radius from `from` along the unit direction for length, skipping the excluded target
// (none for null). The caller has the step's direction and length already, so the resolver takes them rather
// than normalising again. True with target and point set when a target is crossed; target is borrowed for
// the call. A query only: it runs inside the projectile system's walk and must not fire or release
// projectiles. The vectors go by reference: by value they are repacked through memory on the way through the
// function wrapper, a stall on every step.
using ProjectilePathHitResolver =
    std::function<bool(const engine::Vector3& from, const engine::Vector3& dir, float length, float radius,
                       TargetModel* excluded, TargetModel*& target, engine::Vector3& point)>;

}  // namespace quorbit
