#pragma once
// Everything one projectile's tick reads and writes on its usual path: the flight inputs taken from its
// config, the flight's progress and timers, and the path test's inputs. While the projectile is active the
// projectile system holds it in one dense array walked in order, so a tick that only moves the projectile
// touches its transform and nothing else of it; otherwise the projectile holds it itself.

#include <memory>

#include "engine/math/Vector.h"
#include "projectiles/ProjectilePathHitResolver.h"

namespace quorbit {

class BakedWeaponVfxClip;
class TargetModel;

struct ProjectileMotion {
    // Copies of the config's flight inputs; Projectile keeps them in step with its config.
    ProjectilePathHitResolver PathHitResolver;
    std::weak_ptr<TargetModel> LiveTarget;
    // Owned by the projectile's config copy; none for beams and bursts.
    const BakedWeaponVfxClip* CollisionClip = nullptr;
    float HitRadius = 0;
    float ArcHeight = 0;
    bool FollowParent = false;
    bool HomeToLiveTarget = false;
    bool UseCollision = false;
    bool ContinuousBeam = false;

    // Progress; times in seconds.
    engine::Vector3 From, To;
    engine::Vector3 HomingDirection = engine::Vector3::Up();
    engine::Vector3 Facing;  // unit direction of the last facing; zero for none
    float Duration = 0.01f;
    float Elapsed = 0;
    float CollisionVfxElapsed = 0;
    float VfxPlaybackSpeed = -1;  // last pace handed to the visual; -1 for none
    float ReleaseTimer = 0;
    int RetargetCount = 0;
    int PathHitCount = 0;
    bool Launched = false;
    bool ContinuedPastLostTarget = false;
    bool ReleasePending = false;
    bool BeamFading = false;  // the beam link was told to fade at completion
};

}  // namespace quorbit
