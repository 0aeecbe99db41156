#include <algorithm>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileFlight.h"
#include "world/targets/TargetModel.h"

// The ticks most projectiles take in most frames, apart from the full step: each does exactly what Step would
// do on its path, and declines before changing anything when Step would take another; a plain step that meets
// a target declines with the hit Step would find.

namespace quorbit {

bool Projectile::TryLinger(ProjectileMotion& m, float dt, float vfxPlaybackSpeed) {
    if (m.BeamFading || vfxPlaybackSpeed != m.VfxPlaybackSpeed) return false;
    const float left = m.ReleaseTimer - dt;
    if (left <= 0) return false;
    m.ReleaseTimer = left;
    return true;
}

bool Projectile::TryPlainStep(ProjectileMotion& m, engine::Transform& transform, float dt, float vfxPlaybackSpeed,
                              PlainStepParent& known, std::optional<ProjectilePathHit>& hit) {
    if (!m.Launched || m.FollowParent || m.UseCollision || m.ContinuousBeam || IsHoming(m) ||
        vfxPlaybackSpeed != m.VfxPlaybackSpeed)
        return false;
    const float elapsed = m.Elapsed + dt;
    const float t = engine::Mathf::Clamp01(elapsed / m.Duration);
    if (t >= 1) return false;

    // The held pose is local to the parent it was held under, which cannot change while it is held.
    const engine::Transform* parent = m.Parent;
    if (!m.PoseHeld) {
        const engine::GameObject* parentObject = transform.GetGameObject().Parent();
        parent = parentObject ? &parentObject->GetTransform() : nullptr;
    }
    if (parent && known.parent != parent) {
        known.parent = parent;
        known.translationOnlyRoot = parent->TryTranslationOnlyRoot(known.offset);
    }
    const bool offsetOnly = parent && known.translationOnlyRoot;
    const engine::Vector3 offset = known.offset;
    engine::Vector3 previous;
    if (!m.PoseHeld)
        previous = offsetOnly ? transform.LocalPosition() + offset : transform.Position();
    else if (offsetOnly)
        previous = m.LocalPosition + offset;
    else
        previous = parent ? parent->TransformPoint(m.LocalPosition) : m.LocalPosition;
    const engine::Vector3 next = StraightPoint(m, t);
    const engine::Vector3 step = next - previous;
    const float stepLength = step.Magnitude();
    // A step too short for a direction tests along the rotation, which the transform holds.
    if (!(stepLength > 0.0001f)) return false;
    const engine::Vector3 unit = step / stepLength;
    const float effectTime1 = m.CollisionVfxElapsed + std::max(0.01f, vfxPlaybackSpeed) * dt;
    if (m.PathHitResolver) hit = PathTest(m, previous, next, unit, stepLength, m.CollisionVfxElapsed, effectTime1);
    m.Elapsed = elapsed;
    m.CollisionVfxElapsed = effectTime1;
    if (hit) return false;
    if (offsetOnly)
        m.LocalPosition = next - offset;
    else
        m.LocalPosition = parent ? parent->InverseTransformPoint(next) : next;
    if (step.SqrMagnitude() > kMinimumFacingSqr && !engine::NearlyEqual(unit, m.Facing, 1e-6f)) {
        m.Facing = unit;
        const engine::Quaternion facing = ProjectileFlight::Facing(unit);
        m.LocalRotation = parent ? engine::Quaternion::Inverse(parent->Rotation()) * facing : facing;
        m.RotationHeld = true;
    }
    if (!m.PoseHeld) {
        m.Parent = parent;
        m.PoseHeld = true;
        transform.DeferPose(*this);
    }
    return true;
}

void Projectile::WritePose(engine::Transform& transform) {
    ProjectileMotion& m = Motion();
    m.PoseHeld = false;
    transform.SetLocalPosition(m.LocalPosition);
    if (m.RotationHeld) transform.SetLocalRotation(m.LocalRotation);
    m.RotationHeld = false;
}

}  // namespace quorbit
