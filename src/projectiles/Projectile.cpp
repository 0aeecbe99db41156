/*
 * Carries a pooled projectile from launch to its return to the pool. Firing spawns the sprite,
 * copies the configuration, sets up the flight and registers it with ProjectileSystem; each step
 * then follows a parent, homes on a target or moves along a line, testing for hits on the way. A
 * hit or the end of the flight leads to completion, which may deal damage and run callbacks, then
 * starts a countdown that lets the visuals finish before the release. Callbacks can release the
 * projectile at once, so the code after them checks inPool_ before going on.
 */
#include "projectiles/Projectile.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/InGamePoolItem.h"
#include "projectiles/ProjectileBeamLink.h"
#include "projectiles/ProjectileFlight.h"
#include "projectiles/ProjectileSystem.h"
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "world/camera/GameplayCamera.h"
#include "world/combat/CombatDamage.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// A callback runs from a copy, its state held: it may send the projectile back to the pool, which clears
// the config.
template <typename Signature, typename... Args>
auto CallCopy(const ProjectileConfig& config, const std::function<Signature>& callback, Args&&... args) {
    const std::shared_ptr<const void> state = config.CallbackState;
    const std::function<Signature> copy = callback;
    return copy(std::forward<Args>(args)...);
}

// An expired weak pointer locks to null, so a destroyed target and a broken one are handled alike.
bool IsGone(const std::shared_ptr<TargetModel>& target) { return !target || target->IsBroken(); }

}  // namespace

ENGINE_REGISTER_COMPONENT(Projectile, "Projectile");

// Null when the pool gives no sprite or the object has no Projectile; otherwise the projectile
// returned is already launched and registered.
Projectile* Projectile::Fire(const ProjectileConfig& config, engine::Vector3 from, engine::Vector3 to,
                             engine::GameObject* parent) {
    Projectile* projectile = SpawnConfigured(config, from, parent);
    if (!projectile) return nullptr;
    projectile->Launch(to, projectile->config_.Duration);
    ProjectileSystem::Register(*projectile);
    return projectile;
}

Projectile* Projectile::SpawnConfigured(const ProjectileConfig& config, engine::Vector3 from,
                                        engine::GameObject* parent) {
    engine::SpriteRenderer* renderer = InGameObjectPool::SpawnSprite(
        config.Key, TemplateName, config.Key, config.CoreColor, config.Size, from, parent, config.SortingOrder);
    if (!renderer) return nullptr;
    auto* projectile = renderer->GetGameObject().GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("[Projectile] PF_Projectile is missing Projectile component.");
        // The object is already out of the pool at this point, so it has to be handed back before
        // failing.
        InGameObjectPool::Release(&renderer->GetGameObject());
        return nullptr;
    }
    // Initialize must come first: it fills the renderer, visual and beam handles that Configure
    // writes through.
    projectile->Initialize(renderer);
    projectile->Configure(config);
    return projectile;
}

int Projectile::PrewarmVisualBatch(const ProjectileConfig& config, engine::GameObject* parent, int count) {
    // All kept until the last is made, so the pool makes count separate instances.
    std::vector<engine::ObjectHandle> warmed;
    for (int i = 0; i < count; ++i)
        if (Projectile* projectile = SpawnConfigured(config, engine::Vector3::Zero(), parent))
            warmed.emplace_back(&projectile->GetGameObject());
    // These instances were configured but never launched or registered. Failed spawns were
    // skipped, so the result can be less than count.
    for (const engine::ObjectHandle& object : warmed) InGameObjectPool::Release(object.Get());
    return static_cast<int>(warmed.size());
}

// Despawning and a destroy request unregister too, so Unregister has to accept a projectile that
// is no longer registered.
Projectile::~Projectile() { ProjectileSystem::Unregister(*this); }

// While the projectile is active its flight record lives in ProjectileSystem, otherwise in
// motion_. A reference taken here may be out of date once a callback has run, so fetch it again
// afterwards.
ProjectileMotion& Projectile::Motion() {
    return activeIndex_ >= 0 ? ProjectileSystem::MotionAt(activeIndex_) : motion_;
}

const ProjectileMotion& Projectile::Motion() const {
    return activeIndex_ >= 0 ? ProjectileSystem::MotionAt(activeIndex_) : motion_;
}

void Projectile::Awake() {
    renderer_ = GetGameObject().GetComponent<engine::SpriteRenderer>();
    FindParts();
}

void Projectile::OnDestroyRequested() { ProjectileSystem::Unregister(*this); }

// Parts already found are kept, so a reused instance does not search for them again.
void Projectile::FindParts() {
    if (!vfx_) vfx_ = GetGameObject().GetComponent<ProjectileVfx>();
    if (!beamLink_) beamLink_ = GetGameObject().GetComponent<ProjectileBeamLink>();
}

void Projectile::Initialize(engine::SpriteRenderer* renderer) {
    if (!renderer_) renderer_ = renderer;
    FindParts();
    ProjectileVfx* vfx = vfx_.Get();
    if (!vfx) {
        // The projectile still flies without its visual, as the later uses of vfx_ test for null.
        engine::Log::Error("[Projectile] PF_Projectile is missing ProjectileVfx component.");
        return;
    }
    vfx->Initialize(renderer_.Get());
}

void Projectile::Configure(const ProjectileConfig& config) {
    config_ = config;
    // Styles other than Shot have no clip, which makes CollisionForward return 0. Set before
    // AdoptFlightInputs, which stores the raw pointer.
    collisionClip_ = config_.Style == ProjectileVisualStyle::Shot
                         ? BakedWeaponVfxCatalog::GetCollision(config_.ExternalVfxPath)
                         : nullptr;
    ProjectileMotion& motion = Motion();
    AdoptFlightInputs(motion);
    // The floor keeps the division by Duration in Step defined; Launch replaces the value with the
    // computed flight time.
    motion.Duration = std::max(0.01f, config_.Duration);
    if (engine::SpriteRenderer* body = renderer_.Get()) {
        body->color = config_.CoreColor;
        body->sortingLayerName = config_.SortingLayerName.empty() ? std::string(ProjectileConfig::VfxSortingLayer)
                                                                  : config_.SortingLayerName;
        body->sortingOrder = config_.SortingOrder;
    }
    if (ProjectileVfx* vfx = vfx_.Get()) vfx->Apply(config_);
    if (ProjectileBeamLink* beam = beamLink_.Get()) beam->Configure(config_);
}

// Copies what a step reads into the flight record, so the same values exist twice. Later changes
// to the live target, path resolver or arc height must be written to both config_ and the record,
// as SetLiveTarget, DeliverPathHit and ContinuePastLostTarget do. The clip pointer does not own
// its clip; collisionClip_ keeps it alive.
void Projectile::AdoptFlightInputs(ProjectileMotion& motion) const {
    motion.PathHitResolver = config_.PathHitResolver;
    motion.LiveTarget = config_.LiveTarget;
    motion.CollisionClip = collisionClip_.get();
    motion.HitRadius = config_.HitRadius;
    motion.ArcHeight = config_.ArcHeight;
    motion.FollowParent = config_.FollowParent;
    motion.HomeToLiveTarget = config_.HomeToLiveTarget;
    motion.UseCollision = config_.UseCollision;
    motion.ContinuousBeam = config_.ContinuousBeam;
    motion.BeamFading = false;  // configuring the beam link stops its fade
}

void Projectile::SetLiveTarget(std::weak_ptr<TargetModel> target) {
    // Copied here before the move below empties the parameter.
    config_.LiveTarget = target;
    Motion().LiveTarget = std::move(target);
}

void Projectile::Launch(engine::Vector3 to, float duration) {
    ProjectileMotion& m = Motion();
    engine::Transform& transform = GetTransform();
    m.From = transform.Position();
    m.To = to;
    m.Elapsed = m.CollisionVfxElapsed = 0;
    m.ReleasePending = false;
    m.Launched = true;
    m.ContinuedPastLostTarget = false;
    m.RetargetCount = m.PathHitCount = 0;
    m.Duration =
        ProjectileFlight::FlightTime((m.To - m.From).Magnitude(), config_.Speed, duration, config_.MinDuration);

    m.Facing = engine::Vector3::Zero();  // the pool hands the object out unturned
    engine::Vector3 heading;
    // VisualFacingDirection turns the sprite but not the path. A straight flight is turned along
    // its path by its first real step, while a FollowParent projectile never reaches that code and
    // keeps this facing.
    if (config_.HomeToLiveTarget)
        heading = ProjectileFlight::InitialHomingDirection(m.From, m.To, config_.ArcHeight);
    else
        heading =
            config_.VisualFacingDirection.SqrMagnitude() > 0.0001f ? config_.VisualFacingDirection : m.To - m.From;
    if (heading.SqrMagnitude() > 0.0001f) {
        m.HomingDirection = heading.Normalized();
        Face(m, transform, heading);
    } else {
        // Start and end coincide, so there is no heading to normalise. HomingStep still needs a
        // usable direction, because it keeps the current one when it is on top of the target.
        m.HomingDirection = engine::Vector3::Up();
        transform.SetRotation(engine::Quaternion::Identity());
    }
    // Play sets the visual's pace itself: a first tick at that pace has nothing to tell it, and takes the
    // plain step.
    m.VfxPlaybackSpeed = -1;
    if (ProjectileVfx* vfx = vfx_.Get()) {
        vfx->Play();
        m.VfxPlaybackSpeed = vfx->PlaybackSpeed();
    }
    // Places the beam's ends at launch, so it need not wait for the first step.
    UpdateContinuousBeam(m, transform);
}

bool Projectile::Tick(float dt, float vfxPlaybackSpeed) { return Step(Motion(), GetTransform(), dt, vfxPlaybackSpeed); }

// Returns false once the projectile is back in the pool and true otherwise, including while it
// lingers or has not been launched.
bool Projectile::Step(ProjectileMotion& motion, engine::Transform& transform, float dt, float vfxPlaybackSpeed) {
    // The visual sits elsewhere in memory: it is told only of a change, not at every tick.
    if (vfxPlaybackSpeed != motion.VfxPlaybackSpeed) {
        motion.VfxPlaybackSpeed = vfxPlaybackSpeed;
        if (ProjectileVfx* vfx = vfx_.Get()) vfx->SetPlaybackSpeed(vfxPlaybackSpeed);
    }
    // Tested before Launched, which Complete clears; the other way round the countdown would never
    // run.
    if (motion.ReleasePending) {
        if (motion.BeamFading)
            if (ProjectileBeamLink* beam = beamLink_.Get()) beam->TickFade(dt);
        motion.ReleaseTimer -= dt;
        if (motion.ReleaseTimer > 0) return true;
        // Cleared before the release, because despawning unregisters the projectile and motion may
        // then no longer be its record.
        motion.ReleasePending = false;
        ReleaseToPool();
        return false;
    }
    if (!motion.Launched) return true;

    // Movement is left to the parent: this branch just refreshes the beam and counts time, and no
    // hit test is made. Reaching Duration counts as a full completion.
    if (motion.FollowParent) {
        UpdateContinuousBeam(motion, transform);
        if (ProjectileBeamLink* beam = beamLink_.Get(); beam && beam->IsEnabled() && !beam->IsFading())
            beam->TickActive(dt);
        motion.Elapsed += dt;
        if (motion.Elapsed >= motion.Duration) Complete(true);
        return !inPool_;
    }

    const bool homingBefore = IsHoming(motion);
    if (homingBefore) UpdateHomingTarget();
    ProjectileMotion& m = homingBefore ? Motion() : motion;  // the retarget callback may have moved it
    const engine::Vector3 previous = transform.Position();
    m.Elapsed += dt;
    // The effect time before and after this step, so the path test gets the clip's reach at both
    // ends of the movement.
    const float effectTime0 = m.CollisionVfxElapsed;
    // The floor keeps the effect clock moving even at a playback speed of 0.
    m.CollisionVfxElapsed += std::max(0.01f, vfxPlaybackSpeed) * dt;
    // Clamped so that a late tick lands on the end point: Elapsed 0.6 with Duration 0.5 gives 1,
    // not 1.2.
    const float t = engine::Mathf::Clamp01(m.Elapsed / m.Duration);
    // Asked again because losing the target above restarts the flight with a new From, To and
    // Elapsed, and this step must follow that state.
    const bool homing = IsHoming(m);
    const engine::Vector3 next = homing ? HomingStep(m, previous, dt) : StraightPoint(m, t);

    if (m.UseCollision) {
        // Sweeps the whole step, so a fast projectile does not jump over a thin collider. A hit
        // here returns before the path test is reached.
        if (const auto hit = CircleCast(previous, next)) {
            // The projectile is put at the contact point before OnHit runs, so the callback sees
            // it there.
            transform.SetPosition({hit->point.x, hit->point.y, 0});
            UpdateContinuousBeam(m, transform);
            if (config_.OnHit) CallCopy(config_, config_.OnHit, *hit, *this);
            // OnHit may have released the projectile; completing it then would act on a cleared
            // configuration.
            if (!inPool_) Complete(true);
            return !inPool_;
        }
    }
    // The path test and the facing share the step's one square root.
    const engine::Vector3 step = next - previous;
    const float stepLength = step.Magnitude();
    const engine::Vector3 unit = stepLength > kNormaliseEpsilon ? step / stepLength : engine::Vector3::Zero();
    if (m.PathHitResolver) {
        // The local x axis stands in only for a step too short to give a direction.
        const engine::Vector3 along = stepLength > 0.0001f ? unit : transform.Rotation() * engine::Vector3::Right();
        // DeliverPathHit sets the position itself and the rest of the step is dropped, so one tick
        // delivers at most one path hit.
        if (const auto hit = PathTest(m, previous, next, along, stepLength, effectTime0, m.CollisionVfxElapsed))
            return DeliverPathHit(*hit);
    }
    transform.SetPosition(next);
    // A step too small to give a reliable direction keeps the previous facing.
    if (step.SqrMagnitude() > kMinimumFacingSqr) FaceUnit(m, transform, unit);
    UpdateContinuousBeam(m, transform);
    // Time ends straight flights alone; a homing one goes on until it hits, loses its target or
    // reaches the limit below.
    if (!homing && t >= 1) {
        EndStraightFlight();
        return !inPool_;
    }
    // Even with its target intact, a homing flight that has lasted this long turns into a straight
    // one that leaves the screen.
    if (homing && m.Elapsed >= MaxHomingTime) ContinuePastLostTarget();
    return true;
}

// Skips Complete, so there is no configured damage, no completion callback and no linger.
void Projectile::ForceRelease() { ReleaseToPool(); }

void Projectile::UpdateHomingTarget() {
    std::shared_ptr<TargetModel> target = Motion().LiveTarget.lock();
    if (IsGone(target)) {
        // With MaxRetargets 2, the first two losses may pick a new target and the third flies on.
        // A negative limit counts as 0.
        if (Motion().RetargetCount >= std::max(0, config_.MaxRetargets) || !config_.Retarget) {
            ContinuePastLostTarget();
            return;
        }
        // The callback receives the lost target, or null when that object no longer exists.
        TargetModel* picked = CallCopy(config_, config_.Retarget, target.get());
        // The raw pointer is turned into a shared one before use; a target that no shared pointer
        // owns becomes null and counts as gone.
        target = picked ? picked->weak_from_this().lock() : nullptr;
        if (IsGone(target)) {
            ContinuePastLostTarget();
            return;
        }
        SetLiveTarget(target);
        ++Motion().RetargetCount;
    }
    Motion().To = target->AimPosition();
}

engine::Vector3 Projectile::HomingStep(ProjectileMotion& m, engine::Vector3 current, float dt) const {
    const std::shared_ptr<TargetModel> target = m.LiveTarget.lock();
    // Without a target the position is returned unchanged, which makes a step of zero length.
    if (IsGone(target)) return current;
    m.To = target->AimPosition();
    const engine::Vector3 toTarget = m.To - current;
    // On top of the target the difference has no usable direction, so the last heading is kept.
    const engine::Vector3 desired = toTarget.Magnitude() < 0.0001f ? m.HomingDirection : toTarget.Normalized();
    const float turnRate = std::max(0.0f, config_.HomingTurnRateDegrees) * engine::Mathf::kDeg2Rad;
    // A turn rate of 0 means turning at once, not flying straight. At 180 degrees per second and a
    // dt of 0.02, the angle passed is 3.6 degrees in radians.
    m.HomingDirection =
        turnRate > 0 ? ProjectileFlight::TurnTowards(m.HomingDirection, desired, turnRate * dt) : desired;
    // Without a configured speed, the distance from launch point to target is covered in Duration:
    // 6 units in 0.5 seconds gives 12 units per second. It is worked out anew in each step, so it
    // changes as the target moves.
    const float speed =
        config_.Speed > 0 ? config_.Speed : (m.From - m.To).Magnitude() / std::max(0.01f, config_.Duration);
    return current + m.HomingDirection * std::max(0.0f, speed * dt);
}

engine::Vector3 Projectile::StraightPoint(const ProjectileMotion& m, float t) {
    return engine::Vector3::Lerp(m.From, m.To, t) + ProjectileFlight::ArcOffset(m.From, m.To, m.ArcHeight, t);
}

std::optional<engine::RaycastHit2D> Projectile::CircleCast(engine::Vector3 previous, engine::Vector3 next) const {
    const engine::Vector2 step = (next - previous).XY();
    const float length = step.Magnitude();
    // Also protects the division by length below.
    if (length <= 0.0001f) return std::nullopt;
    return engine::Physics2D::CircleCast(previous.XY(), std::max(0.01f, config_.HitRadius), step / length, length,
                                         config_.HitMask);
}

std::optional<ProjectilePathHit> Projectile::PathTest(const ProjectileMotion& m, engine::Vector3 previous,
                                                      engine::Vector3 next, engine::Vector3 along, float stepLength,
                                                      float effectTime0, float effectTime1) {
    // DeliverPathHit makes the target it struck the live target, so a projectile that flies on
    // passes that target as the excluded one in its next test.
    const std::shared_ptr<TargetModel> excluded = m.LiveTarget.lock();
    return ProjectileLeadingEdge::TestAlong(m.PathHitResolver, previous, next, along, stepLength, m.HitRadius,
                                            CollisionForward(m, effectTime0), CollisionForward(m, effectTime1),
                                            excluded.get());
}

float Projectile::CollisionForward(const ProjectileMotion& m, float effectTime) {
    BakedProjectileCollisionFrame frame;
    if (!m.CollisionClip || !m.CollisionClip->TryCollisionFrame(effectTime, frame)) return 0;
    const float radius = std::max(0.001f, m.HitRadius);
    // Scales the clip's forward reach from its own half width to the hit radius: Forward 0.6,
    // HalfWidth 0.3 and HitRadius 0.2 give 0.4. The floors prevent a division by zero, and a
    // negative reach counts as 0.
    return std::max(0.0f, frame.Forward / std::max(0.001f, frame.HalfWidth) * radius);
}

bool Projectile::DeliverPathHit(const ProjectilePathHit& hit) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(hit.Center);
    UpdateContinuousBeam(Motion(), transform);
    // Set before the callback, so the struck target is already the live one when it runs.
    SetLiveTarget(hit.Target->weak_from_this());
    if (config_.OnPathTargetHit) CallCopy(config_, config_.OnPathTargetHit, *hit.Target, hit.Point);
    if (inPool_) return false;
    // Fetched after the callback, which may have moved the record.
    ProjectileMotion& m = Motion();
    ++m.PathHitCount;
    // A MaxPathHits of 0 or less sets no limit. With 2, the second hit removes the resolver from
    // both copies, and a projectile allowed to continue flies on without testing its path.
    if (config_.MaxPathHits > 0 && m.PathHitCount >= config_.MaxPathHits) {
        config_.PathHitResolver = nullptr;
        m.PathHitResolver = nullptr;
        if (ProjectileVfx* vfx = vfx_.Get(); vfx && config_.HideBodyAfterMaxPathHits) vfx->HideProjectileBody();
    }
    // Completes without the configured damage or the completion callbacks; OnPathTargetHit has
    // already had its turn.
    if (!config_.ContinueAfterPathHit) Complete(false);
    return !inPool_;
}

// Decides what reaching the end point means, and the order matters. A broken target sends the
// flight on once; arriving after such an extension ends it without damage or completion callbacks,
// which also stops it from being extended again. A path-testing flight that has hit nothing may be
// extended too, and what remains is a normal arrival.
void Projectile::EndStraightFlight() {
    const ProjectileMotion& m = Motion();
    const std::shared_ptr<TargetModel> target = m.LiveTarget.lock();
    if (config_.ContinueWhenTargetLost && !m.ContinuedPastLostTarget && target && target->IsBroken())
        ContinuePastLostTarget();
    else if (m.ContinuedPastLostTarget)
        Complete(false);
    else if (config_.ContinuePastEndpointWhenNoPathHit && m.PathHitResolver && m.PathHitCount == 0)
        ContinuePastLostTarget();
    else
        Complete(true);
}

void Projectile::ContinuePastLostTarget() {
    ProjectileMotion& m = Motion();
    engine::Transform& transform = GetTransform();
    // Taken before From is overwritten below, since a straight flight's direction depends on the
    // old From.
    engine::Vector3 direction = m.HomeToLiveTarget ? m.HomingDirection : m.To - m.From;
    // Falls back to the sprite's local up when the direction is too short to normalise.
    if (direction.Magnitude() < 0.01f) direction = transform.Rotation() * engine::Vector3::Up();
    m.From = transform.Position();
    direction = direction.Normalized();
    m.To = ProjectileFlight::OffScreenPoint(GameplayCamera::Main(), m.From, direction);
    m.Duration =
        ProjectileFlight::FlightTime((m.From - m.To).Magnitude(), config_.Speed, config_.Duration, config_.MinDuration);
    // The new line starts at the current position, so its time must start at 0 as well; otherwise
    // the projectile would jump ahead along it.
    m.Elapsed = 0;
    m.ContinuedPastLostTarget = true;
    // The extension is flown without the arc, and both copies are cleared to keep them equal.
    config_.ArcHeight = m.ArcHeight = 0;
    Face(m, transform, direction);
}

void Projectile::Complete(bool invokeCompletion) {
    // Cleared before the callbacks, so the flight is already over when they run.
    Motion().Launched = false;
    if (invokeCompletion) {
        // Damage comes before the callbacks, so they find the target with it applied.
        ApplyConfiguredDamage();
        if (config_.OnCompleteSimple) CallCopy(config_, config_.OnCompleteSimple);
        // OnCompleteSimple may have released the projectile, which clears config_, so inPool_ is
        // tested before OnComplete is read.
        if (!inPool_ && config_.OnComplete) CallCopy(config_, config_.OnComplete, *this);
        if (inPool_) return;
    }
    ProjectileMotion& m = Motion();
    if (ProjectileVfx* vfx = vfx_.Get()) {
        if (config_.Style == ProjectileVisualStyle::Beam)
            vfx->FinishBeam();
        else
            vfx->Finish();
    }
    if (ProjectileBeamLink* beam = beamLink_.Get(); beam && beam->IsEnabled()) {
        beam->BeginFade();
        // Lets Step advance the fade during the release countdown.
        m.BeamFading = true;
    }
    // The object must outlast its trail: LingerTime 0.3 and TrailTime 0.2 give 0.38 seconds. A
    // continuous beam goes almost at once.
    m.ReleaseTimer = config_.ContinuousBeam ? 0.01f : std::max(config_.LingerTime, config_.TrailTime + 0.18f);
    m.ReleasePending = true;
}

void Projectile::ApplyConfiguredDamage() const {
    // The lock keeps the target alive during the call. DamageTarget is separate from LiveTarget,
    // so retargeting does not redirect this damage.
    const std::shared_ptr<TargetModel> target = config_.DamageTarget.lock();
    if (IsGone(target) || config_.DamageAmount.IsZero()) return;
    target->Damage(CombatDamage::Roll(config_.DamageAmount));
}

void Projectile::UpdateContinuousBeam(const ProjectileMotion& m, const engine::Transform& transform) {
    if (!m.ContinuousBeam) return;
    ProjectileBeamLink* beam = beamLink_.Get();
    if (!beam) return;
    const engine::Vector3 position = transform.Position();
    // BeamOrigin is asked at each update, so the beam can start from a moving point; without it
    // the beam starts where the flight did.
    const engine::Vector3 origin = config_.BeamOrigin ? config_.BeamOrigin() : m.From;
    const engine::Vector3 direction = config_.BeamDirection.SqrMagnitude() > 0.0001f
                                          ? config_.BeamDirection.Normalized()
                                          : (position - origin).Normalized();
    // A positive BeamLength fixes the far end regardless of the projectile: origin (0, 0),
    // position (2, 0) and length 5 put it at (5, 0).
    const engine::Vector3 head = config_.BeamLength > 0 ? origin + direction * config_.BeamLength : position;
    if (beam->IsEnabled()) beam->SetEndpoints(origin, head);
}

void Projectile::Face(ProjectileMotion& m, engine::Transform& transform, engine::Vector3 direction) {
    if (direction.SqrMagnitude() > kMinimumFacingSqr) FaceUnit(m, transform, direction.Normalized());
}

void Projectile::FaceUnit(ProjectileMotion& m, engine::Transform& transform, engine::Vector3 unit) {
    // A straight flight keeps its heading: most ticks turn nothing.
    if (engine::NearlyEqual(unit, m.Facing, 1e-6f)) return;
    // Launch resets Facing to zero, which no unit vector matches, so the first heading of a flight
    // always gets through the test above.
    m.Facing = unit;
    transform.SetRotation(ProjectileFlight::Facing(unit));
}

// The item is kept: a lookup by object at every release would wait on the pool's map.
InGamePoolItem* Projectile::PoolItem() {
    if (!poolItem_) poolItem_ = GetGameObject().GetComponent<InGamePoolItem>();
    return poolItem_.Get();
}

// The pool's despawn hook stops the visual.
void Projectile::ReleaseToPool() {
    if (InGamePoolItem* item = PoolItem())
        InGameObjectPool::Release(*item);
    else
        InGameObjectPool::Release(&GetGameObject());
}

void Projectile::OnSpawnedFromPool() {
    // Its visual and beam link mark the parts they change; a shot leaves the beam's parts as they were.
    if (InGamePoolItem* item = PoolItem()) item->RestoreTouchedPartsOnly();
    ProjectileMotion& m = Motion();
    m.ReleasePending = false;
    m.ReleaseTimer = 0;
    inPool_ = false;
}

void Projectile::OnDespawnedToPool() {
    // Comes first, because the lines below write motion_ directly and rely on it being the record
    // in use again.
    ProjectileSystem::Unregister(*this);
    motion_.Launched = motion_.ReleasePending = false;
    motion_.ReleaseTimer = 0;
    // Drops the callbacks with the state they hold, as well as the targets.
    config_ = {};
    collisionClip_ = nullptr;
    // Copies the emptied configuration into motion_, so no resolver, target or clip pointer
    // carries over into the next use.
    AdoptFlightInputs(motion_);
    if (ProjectileBeamLink* beam = beamLink_.Get()) beam->ResetVisual();
    if (ProjectileVfx* vfx = vfx_.Get()) vfx->Stop();
    // Tells the methods still running further up the call stack, such as Complete or
    // DeliverPathHit, to stop.
    inPool_ = true;
}

}  // namespace quorbit
