#include "projectiles/Projectile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/presentation/InGameObjectPool.h"
#include "field/camera/GameplayCamera.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/combat/CombatDamage.h"
#include "field/targets/TargetModel.h"
#include "projectiles/ProjectileBeamLink.h"
#include "projectiles/ProjectileFlight.h"
#include "projectiles/ProjectileSystem.h"
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"
#include "projectiles/visuals/ProjectileVfx.h"

namespace quorbit {
namespace {

// A callback runs from a copy: it may send the projectile back to the pool, which clears the config.
template <typename Signature, typename... Args>
auto CallCopy(const std::function<Signature>& callback, Args&&... args) {
    const std::function<Signature> copy = callback;
    return copy(std::forward<Args>(args)...);
}

bool IsGone(const std::shared_ptr<TargetModel>& target) { return !target || target->IsBroken(); }

}  // namespace

ENGINE_REGISTER_COMPONENT(Projectile, "Projectile");

Projectile* Projectile::Fire(const ProjectileConfig& config, engine::Vector3 from, engine::Vector3 to,
                             engine::GameObject* parent) {
    engine::SpriteRenderer* renderer = InGameObjectPool::SpawnSprite(
        config.Key, TemplateName, config.Key, config.CoreColor, config.Size, from, parent, config.SortingOrder);
    if (!renderer) return nullptr;
    auto* projectile = renderer->GetGameObject().GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("[Projectile] PF_Projectile is missing Projectile component.");
        InGameObjectPool::Release(&renderer->GetGameObject());
        return nullptr;
    }
    projectile->Initialize(renderer);
    projectile->Configure(config);
    projectile->Launch(to, projectile->config_.Duration);
    ProjectileSystem::Register(*projectile);
    return projectile;
}

void Projectile::Awake() {
    renderer_ = GetGameObject().GetComponent<engine::SpriteRenderer>();
    FindParts();
}

void Projectile::FindParts() {
    if (!vfx_) vfx_ = GetGameObject().GetComponent<ProjectileVfx>();
    if (!beamLink_) beamLink_ = GetGameObject().GetComponent<ProjectileBeamLink>();
}

void Projectile::Initialize(engine::SpriteRenderer* renderer) {
    if (!renderer_) renderer_ = renderer;
    FindParts();
    ProjectileVfx* vfx = vfx_.Get();
    if (!vfx) {
        engine::Log::Error("[Projectile] PF_Projectile is missing ProjectileVfx component.");
        return;
    }
    vfx->Initialize(renderer_.Get());
}

void Projectile::Configure(const ProjectileConfig& config) {
    config_ = config;
    collisionClip_ = config_.Style == ProjectileVisualStyle::Shot
                         ? BakedWeaponVfxCatalog::GetCollision(config_.ExternalVfxPath)
                         : nullptr;
    duration_ = std::max(0.01f, config_.Duration);
    if (engine::SpriteRenderer* body = renderer_.Get()) {
        body->color = config_.CoreColor;
        body->sortingLayerName =
            config_.SortingLayerName.empty() ? std::string(ProjectileConfig::VfxSortingLayer) : config_.SortingLayerName;
        body->sortingOrder = config_.SortingOrder;
    }
    if (ProjectileVfx* vfx = vfx_.Get()) vfx->Apply(config_);
    if (ProjectileBeamLink* beam = beamLink_.Get()) beam->Configure(config_);
}

void Projectile::Launch(engine::Vector3 to, float duration) {
    from_ = GetTransform().Position();
    to_ = to;
    elapsed_ = collisionVfxElapsed_ = 0;
    releasePending_ = false;
    launched_ = true;
    continuedPastLostTarget_ = false;
    retargetCount_ = pathHitCount_ = 0;
    duration_ = ProjectileFlight::FlightTime((to_ - from_).Magnitude(), config_.Speed, duration, config_.MinDuration);

    facing_ = engine::Vector3::Zero();  // the pool hands the object out unturned
    engine::Vector3 heading;
    if (config_.HomeToLiveTarget)
        heading = ProjectileFlight::InitialHomingDirection(from_, to_, config_.ArcHeight);
    else
        heading = config_.VisualFacingDirection.SqrMagnitude() > 0.0001f ? config_.VisualFacingDirection : to_ - from_;
    if (heading.SqrMagnitude() > 0.0001f) {
        homingDirection_ = heading.Normalized();
        Face(heading);
    } else {
        homingDirection_ = engine::Vector3::Up();
        GetTransform().SetRotation(engine::Quaternion::Identity());
    }
    if (ProjectileVfx* vfx = vfx_.Get()) vfx->Play();
    vfxPlaybackSpeed_ = -1;  // Play set the visual's pace itself
    UpdateContinuousBeam();
}

bool Projectile::Tick(float dt, float vfxPlaybackSpeed) {
    // The visual sits elsewhere in memory: it is told only of a change, not at every tick.
    if (vfxPlaybackSpeed != vfxPlaybackSpeed_) {
        vfxPlaybackSpeed_ = vfxPlaybackSpeed;
        if (ProjectileVfx* vfx = vfx_.Get()) vfx->SetPlaybackSpeed(vfxPlaybackSpeed);
    }
    if (releasePending_) {
        if (ProjectileBeamLink* beam = beamLink_.Get()) beam->TickFade(dt);
        releaseTimer_ -= dt;
        if (releaseTimer_ > 0) return true;
        releasePending_ = false;
        ReleaseToPool();
        return false;
    }
    if (!launched_) return true;

    if (config_.FollowParent) {
        UpdateContinuousBeam();
        if (ProjectileBeamLink* beam = beamLink_.Get(); beam && beam->IsEnabled() && !beam->IsFading())
            beam->TickActive(dt);
        elapsed_ += dt;
        if (elapsed_ >= duration_) Complete(true);
        return !inPool_;
    }

    if (IsHoming()) UpdateHomingTarget();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 previous = transform.Position();
    elapsed_ += dt;
    const float effectTime0 = collisionVfxElapsed_;
    collisionVfxElapsed_ += std::max(0.01f, vfxPlaybackSpeed) * dt;
    const float t = engine::Mathf::Clamp01(elapsed_ / duration_);
    const bool homing = IsHoming();
    const engine::Vector3 next = homing ? HomingStep(previous, dt) : StraightPoint(t);

    if (config_.UseCollision) {
        if (const auto hit = CircleCast(previous, next)) {
            transform.SetPosition({hit->point.x, hit->point.y, 0});
            UpdateContinuousBeam();
            if (config_.OnHit) CallCopy(config_.OnHit, *hit, *this);
            if (!inPool_) Complete(true);
            return !inPool_;
        }
    }
    if (config_.PathHitResolver) {
        if (const auto hit = PathTest(previous, next, effectTime0, collisionVfxElapsed_)) {
            if (DeliverPathHit(*hit) && !config_.ContinueAfterPathHit) Complete(false);
            return !inPool_;
        }
    }
    transform.SetPosition(next);
    Face(next - previous);
    UpdateContinuousBeam();
    if (!homing && t >= 1)
        EndStraightFlight();
    else if (homing && elapsed_ >= MaxHomingTime)
        ContinuePastLostTarget();
    return !inPool_;
}

void Projectile::ForceRelease() { ReleaseToPool(); }

void Projectile::UpdateHomingTarget() {
    std::shared_ptr<TargetModel> target = config_.LiveTarget.lock();
    if (IsGone(target)) {
        if (retargetCount_ >= std::max(0, config_.MaxRetargets) || !config_.Retarget) {
            ContinuePastLostTarget();
            return;
        }
        TargetModel* picked = CallCopy(config_.Retarget, target.get());
        target = picked ? picked->weak_from_this().lock() : nullptr;
        if (IsGone(target)) {
            ContinuePastLostTarget();
            return;
        }
        config_.LiveTarget = target;
        ++retargetCount_;
    }
    to_ = target->AimPosition();
}

engine::Vector3 Projectile::HomingStep(engine::Vector3 current, float dt) {
    const std::shared_ptr<TargetModel> target = config_.LiveTarget.lock();
    if (IsGone(target)) return current;
    to_ = target->AimPosition();
    const engine::Vector3 toTarget = to_ - current;
    const engine::Vector3 desired = toTarget.Magnitude() < 0.0001f ? homingDirection_ : toTarget.Normalized();
    const float turnRate = std::max(0.0f, config_.HomingTurnRateDegrees) * engine::Mathf::kDeg2Rad;
    homingDirection_ = turnRate > 0 ? ProjectileFlight::TurnTowards(homingDirection_, desired, turnRate * dt) : desired;
    const float speed = config_.Speed > 0 ? config_.Speed : (from_ - to_).Magnitude() / std::max(0.01f, config_.Duration);
    return current + homingDirection_ * std::max(0.0f, speed * dt);
}

engine::Vector3 Projectile::StraightPoint(float t) const {
    return engine::Vector3::Lerp(from_, to_, t) + ProjectileFlight::ArcOffset(from_, to_, config_.ArcHeight, t);
}

std::optional<engine::RaycastHit2D> Projectile::CircleCast(engine::Vector3 previous, engine::Vector3 next) const {
    const engine::Vector2 step = (next - previous).XY();
    const float length = step.Magnitude();
    if (length <= 0.0001f) return std::nullopt;
    return engine::Physics2D::CircleCast(previous.XY(), std::max(0.01f, config_.HitRadius), step / length, length,
                                         config_.HitMask);
}

std::optional<ProjectilePathHit> Projectile::PathTest(engine::Vector3 previous, engine::Vector3 next,
                                                      float effectTime0, float effectTime1) const {
    // The local x axis stands in only for a step too short to give a direction.
    const engine::Vector3 axis = (next - previous).Magnitude() > 0.0001f
                                     ? engine::Vector3::Zero()
                                     : GetTransform().Rotation() * engine::Vector3::Right();
    const std::shared_ptr<TargetModel> excluded = config_.LiveTarget.lock();
    return ProjectileLeadingEdge::Test(config_.PathHitResolver, previous, next, axis, config_.HitRadius,
                                       CollisionForward(effectTime0), CollisionForward(effectTime1), excluded.get());
}

float Projectile::CollisionForward(float effectTime) const {
    BakedProjectileCollisionFrame frame;
    if (!collisionClip_ || !collisionClip_->TryCollisionFrame(effectTime, frame)) return 0;
    const float radius = std::max(0.001f, config_.HitRadius);
    return std::max(0.0f, frame.Forward / std::max(0.001f, frame.HalfWidth) * radius);
}

bool Projectile::DeliverPathHit(const ProjectilePathHit& hit) {
    GetTransform().SetPosition(hit.Center);
    UpdateContinuousBeam();
    config_.LiveTarget = hit.Target->weak_from_this();
    if (config_.OnPathTargetHit) CallCopy(config_.OnPathTargetHit, *hit.Target, hit.Point);
    if (inPool_) return false;
    ++pathHitCount_;
    if (config_.MaxPathHits > 0 && pathHitCount_ >= config_.MaxPathHits) {
        config_.PathHitResolver = nullptr;
        if (ProjectileVfx* vfx = vfx_.Get(); vfx && config_.HideBodyAfterMaxPathHits) vfx->HideProjectileBody();
    }
    return true;
}

void Projectile::EndStraightFlight() {
    const std::shared_ptr<TargetModel> target = config_.LiveTarget.lock();
    if (config_.ContinueWhenTargetLost && !continuedPastLostTarget_ && target && target->IsBroken())
        ContinuePastLostTarget();
    else if (continuedPastLostTarget_)
        Complete(false);
    else if (config_.ContinuePastEndpointWhenNoPathHit && config_.PathHitResolver && pathHitCount_ == 0)
        ContinuePastLostTarget();
    else
        Complete(true);
}

void Projectile::ContinuePastLostTarget() {
    engine::Transform& transform = GetTransform();
    engine::Vector3 direction = config_.HomeToLiveTarget ? homingDirection_ : to_ - from_;
    if (direction.Magnitude() < 0.01f) direction = transform.Rotation() * engine::Vector3::Up();
    from_ = transform.Position();
    direction = direction.Normalized();
    to_ = ProjectileFlight::OffScreenPoint(GameplayCamera::Main(), from_, direction);
    duration_ = ProjectileFlight::FlightTime((from_ - to_).Magnitude(), config_.Speed, config_.Duration,
                                             config_.MinDuration);
    elapsed_ = 0;
    continuedPastLostTarget_ = true;
    config_.ArcHeight = 0;
    Face(direction);
}

void Projectile::Complete(bool invokeCompletion) {
    launched_ = false;
    if (invokeCompletion) {
        ApplyConfiguredDamage();
        if (config_.OnCompleteSimple) CallCopy(config_.OnCompleteSimple);
        if (!inPool_ && config_.OnComplete) CallCopy(config_.OnComplete, *this);
        if (inPool_) return;
    }
    if (ProjectileVfx* vfx = vfx_.Get()) {
        if (config_.Style == ProjectileVisualStyle::Beam)
            vfx->FinishBeam();
        else
            vfx->Finish();
    }
    if (ProjectileBeamLink* beam = beamLink_.Get(); beam && beam->IsEnabled()) beam->BeginFade();
    releaseTimer_ = config_.ContinuousBeam ? 0.01f : std::max(config_.LingerTime, config_.TrailTime + 0.18f);
    releasePending_ = true;
}

void Projectile::ApplyConfiguredDamage() const {
    const std::shared_ptr<TargetModel> target = config_.DamageTarget.lock();
    if (IsGone(target) || config_.DamageAmount.IsZero()) return;
    target->Damage(CombatDamage::Roll(config_.DamageAmount));
}

void Projectile::UpdateContinuousBeam() {
    if (!config_.ContinuousBeam) return;
    ProjectileBeamLink* beam = beamLink_.Get();
    if (!beam) return;
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 origin = config_.BeamOrigin ? config_.BeamOrigin() : from_;
    const engine::Vector3 direction = config_.BeamDirection.SqrMagnitude() > 0.0001f
                                          ? config_.BeamDirection.Normalized()
                                          : (position - origin).Normalized();
    const engine::Vector3 head = config_.BeamLength > 0 ? origin + direction * config_.BeamLength : position;
    if (beam->IsEnabled()) beam->SetEndpoints(origin, head);
}

void Projectile::Face(engine::Vector3 direction) {
    if (direction.SqrMagnitude() <= 0.0001f) return;
    // A straight flight keeps its heading: most ticks turn nothing.
    const engine::Vector3 unit = direction.Normalized();
    if (engine::NearlyEqual(unit, facing_, 1e-6f)) return;
    facing_ = unit;
    GetTransform().SetRotation(ProjectileFlight::Facing(unit));
}

void Projectile::StopVisual() {
    if (ProjectileVfx* vfx = vfx_.Get()) vfx->Stop();
}

void Projectile::ReleaseToPool() {
    StopVisual();
    InGameObjectPool::Release(&GetGameObject());
}

void Projectile::OnSpawnedFromPool() {
    releasePending_ = false;
    releaseTimer_ = 0;
    inPool_ = false;
}

void Projectile::OnDespawnedToPool() {
    launched_ = releasePending_ = false;
    releaseTimer_ = 0;
    config_ = {};
    collisionClip_ = nullptr;
    if (ProjectileBeamLink* beam = beamLink_.Get()) beam->ResetVisual();
    StopVisual();
    ProjectileSystem::Unregister(*this);
    inPool_ = true;
}

}  // namespace quorbit
