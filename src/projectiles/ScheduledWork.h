#pragma once
// The delayed-work records of the projectile system. Owners and objects are alive-checked handles: work whose
// owner was destroyed still runs when due, and then reads that owner as none.

#include <functional>

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

struct ScheduledProjectile {
    // Its own copy, so the caller's may change.
    ProjectileConfig Config;
    engine::Vector3 From, To;
    // Spawned under it; also its owner for clearing.
    engine::ObjectHandle Parent;
};

struct ScheduledGameplayAction {
    std::function<void()> Action;
    engine::ObjectHandle Owner;
};

struct ScheduledWeaponAudio {
    WeaponType Type = WeaponType::Projectile;
    engine::ObjectHandle Owner;
};

struct ScheduledPooledRelease {
    engine::ObjectHandle Object;
    engine::ObjectHandle Owner;
};

}  // namespace quorbit
