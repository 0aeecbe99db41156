#pragma once
// Everything one projectile's tick reads and writes on its usual path: the flight inputs taken from its
// config, the flight's progress and timers, the path test's inputs, and the pose it holds ahead of its
// transform. While the projectile is active the projectile system holds it in one dense array walked in order,
// so a tick that only moves the projectile touches nothing else of it; otherwise the projectile holds it
// itself. What a lingering shot's tick reads comes first.

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "projectiles/ProjectilePathHitResolver.h"

namespace engine {
class Transform;
}

namespace quorbit {

class BakedWeaponVfxClip;
class TargetModel;

struct ProjectileMotion {
    // Times in seconds.
    float ReleaseTimer = 0;
    float VfxPlaybackSpeed = -1;  // last pace handed to the visual; -1 for none
    bool Launched = false;
    bool ReleasePending = false;
    bool BeamFading = false;  // the beam link was told to fade at completion
    bool ContinuedPastLostTarget = false;
    // Copies of the config's flight switches; Projectile keeps them in step with its config.
    bool FollowParent = false;
    bool HomeToLiveTarget = false;
    bool UseCollision = false;
    bool ContinuousBeam = false;
    // The local pose below is ahead of the transform, which defers to the projectile until it is read.
    bool PoseHeld = false;
    bool RotationHeld = false;  // the held pose includes LocalRotation

    float Elapsed = 0;
    float Duration = 0.01f;
    float CollisionVfxElapsed = 0;
    float HitRadius = 0;
    float ArcHeight = 0;
    engine::Vector3 From, To;
    engine::Vector3 Facing;  // unit direction of the last facing; zero for none
    engine::Vector3 LocalPosition;
    engine::Quaternion LocalRotation;
    const engine::Transform* Parent = nullptr;  // of the held pose; none for a root
    // Shares the config's query: one per configuration, not a copy per shot.
    ProjectilePathHitResolver PathHitResolver;
    // Owned by the projectile's config copy; none for beams and bursts.
    const BakedWeaponVfxClip* CollisionClip = nullptr;
    std::weak_ptr<TargetModel> LiveTarget;

    engine::Vector3 HomingDirection = engine::Vector3::Up();
    int RetargetCount = 0;
    int PathHitCount = 0;
};

}  // namespace quorbit
