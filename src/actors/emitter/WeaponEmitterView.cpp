/*
 * Turns each shot reported by the bound model into scheduled visuals. Bind subscribes to the
 * model, and OnFired then copies the shot into a pooled record, works out where it starts and ends
 * on screen, asks for the muzzle flash or laser charge, and hands over to one pattern per weapon
 * type. FireShot, ScheduleMuzzle and Burst each refill their own configuration member and pass it
 * to ProjectileSystem. The lateral muzzle offset is state shared within a shot: OnFired sets it
 * before anything resolves a muzzle. Unbind raises the laser version and drops this view's hold on
 * the records.
 */
#include "actors/emitter/WeaponEmitterView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "presentation/ThemeDatabase.h"
#include "presentation/WeaponVfxTuning.h"
#include "projectiles/ProjectileSystem.h"
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"
#include "projectiles/WeaponShotVisualGeometry.h"
#include "world/camera/GameplayCamera.h"

namespace quorbit {

using engine::Vector3;

namespace {

constexpr float kMinShot = WeaponShotVisualGeometry::MinShotVisualDistance;

}  // namespace

ENGINE_REGISTER_COMPONENT(WeaponEmitterView, "WeaponEmitterView");

std::uint32_t WeaponEmitterView::MuzzleSeed(int instanceId) {
    // The multiplier and increment of the 32-bit PCG generator; wraps modulo 2^32.
    const std::uint32_t seed = static_cast<std::uint32_t>(instanceId) * 747796405u + 2891336453u;
    return seed == 0 ? 1 : seed;  // xorshift never leaves 0
}

void WeaponEmitterView::Bind(std::shared_ptr<CompanionModel> model, bool controlsTransform,
                             engine::GameObject* spawnParent, engine::GameObject* visualOrigin,
                             std::function<Vector3()> muzzleOrigin, engine::GameObject* muzzleParent) {
    // Must come first: it removes the listener from the old model, whose connection id and pointer
    // are overwritten below.
    Unbind();
    model_ = std::move(model);
    controlsTransform_ = controlsTransform;
    spawnParent_ = spawnParent;
    visualOrigin_ = visualOrigin;
    muzzleOrigin_ = std::move(muzzleOrigin);
    muzzleParent_ = muzzleParent;
    visualOriginLocalOffset_ = WeaponShotVisualGeometry::ActorOriginLocalOffset;
    muzzleRandomState_ = MuzzleSeed(GetGameObject().InstanceId());
    // The listener captures a bare this, so it has to be removed before the view goes; OnDestroy
    // and OnDespawnedToPool both do so through Unbind.
    if (model_) fired_ = model_->Fired.Add([this](const ShotVisual& shot) { OnFired(shot); });
}

void WeaponEmitterView::Unbind() {
    // Raised even when no model is bound, so a stage that remembers an earlier number no longer
    // matches.
    ++laserChargeVersion_;
    if (model_) model_->Fired.Remove(std::exchange(fired_, 0));
    model_.reset();
    // Drops only this view's references; a record still held by scheduled work lives until that
    // work lets go of it.
    shots_.clear();
    visualOrigin_ = nullptr;
    muzzleOrigin_ = nullptr;
    muzzleParent_ = nullptr;
    visualOriginLocalOffset_ = Vector3::Zero();
    shotMuzzleLateralOffset_ = 0;
}

void WeaponEmitterView::Sync() {
    if (model_ && controlsTransform_) GetTransform().SetPosition(model_->Position);
}

void WeaponEmitterView::OnDespawnedToPool() {
    Unbind();
    spawnParent_ = nullptr;
    controlsTransform_ = false;
}

void WeaponEmitterView::OnFired(const ShotVisual& fired) {
    const WeaponType type = fired.type;
    const bool goesOnWithoutTarget =
        type == WeaponType::Pierce || type == WeaponType::Missile || type == WeaponType::Laser;
    // Leaves before a record is taken or a flash scheduled. A shot that carries no live target
    // passes this test, whatever its type.
    if (!goesOnWithoutTarget && fired.liveTarget && fired.liveTarget->IsBroken()) return;
    const std::shared_ptr<EmittedShot> emitted = FreeShot();
    emitted->Assign(fired);

    // Kept in a member because ResolveMuzzle adds it for both the flash and the projectile, so the
    // two start in the same column.
    shotMuzzleLateralOffset_ = model_ && model_->UsesStableMuzzleOrigin()
                                   ? 0
                                   : WeaponShotVisualGeometry::RandomMuzzleLateralOffset(type, muzzleRandomState_);
    const Vector3 origin = ResolveVisualShotOrigin(*emitted);
    const Vector3 target = VisualTarget(*emitted, origin);
    const Vector3 toTarget = target - origin;
    const float distance = toTarget.Magnitude();
    // Origin and target closer than 0.001 give no usable direction, and dividing by that distance
    // could yield non-finite values, so up stands in.
    const Vector3 dir = distance > 0.001f ? toTarget / distance : Vector3::Up();
    // The record is completed here, while it is still writable; the patterns receive it as a
    // pointer to const.
    emitted->view = this;
    emitted->dir = dir;
    const Shot shot = emitted;

    if (type == WeaponType::Laser)
        ScheduleLaserCharge(shot, origin, target);
    else
        ScheduleMuzzle(origin, target, type, fired.grade, 1, 0);

    switch (type) {
        case WeaponType::Projectile:
            FireProjectile(shot, origin, target);
            break;
        case WeaponType::Spread:
            FireSpread(shot, origin, target);
            break;
        case WeaponType::Pierce:
            FirePierce(shot, origin, target, dir);
            break;
        case WeaponType::Explode:
            FireExplode(shot, origin, dir);
            break;
        case WeaponType::Missile:
            FireMissile(shot, origin, target, dir);
            break;
        case WeaponType::ThreeAttack:
            Ricochet(shot, origin);
            break;
        default:
            break;
    }
}

std::shared_ptr<EmittedShot> WeaponEmitterView::FreeShot() {
    // A count of 1 means only shots_ holds the record. Refilling one with a count of 2 would
    // change the shot under callbacks still waiting to run.
    const auto free = std::ranges::find_if(shots_, [](const auto& shot) { return shot.use_count() == 1; });
    if (free != shots_.end()) return *free;
    return shots_.emplace_back(std::make_shared<EmittedShot>());
}

Vector3 WeaponEmitterView::VisualOrigin() const {
    if (engine::GameObject* node = visualOrigin_.Get())
        return node->GetTransform().TransformPoint(visualOriginLocalOffset_);
    if (model_) return model_->Position;
    return GetTransform().Position();
}

Vector3 WeaponEmitterView::ResolveVisualShotOrigin(const EmittedShot& shot) const {
    Vector3 origin = VisualOrigin();
    // IsStraight implies a model, so it can be read here. With a shot origin at x 2.5 and the
    // model at x 2, the visual origin moves 0.5 to the right.
    if (IsStraight()) origin.x += shot.v.origin.x - model_->Position.x;
    return origin;
}

Vector3 WeaponEmitterView::VisualTarget(const EmittedShot& shot, Vector3 origin) const {
    const Vector3 up = Vector3::Up();
    if (IsStraight()) {
        float height = Vector3::Dot(shot.v.target - origin, up);
        // The visual origin can already be level with or above the target; the height is then
        // measured from the shot's own origin, and is at least kMinShot, so the line still points
        // up.
        if (height <= 0.001f) height = std::max(Vector3::Dot(shot.v.target - shot.v.origin, up), kMinShot);
        return origin + up * height;
    }
    // Aims where the target is now. Without an unbroken one the recorded point serves, and if that
    // coincides with the visual origin, a shortest shot in the recorded direction.
    if (const auto live = shot.LiveTarget(); live && !live->IsBroken()) return live->AimPosition();
    if ((shot.v.target - origin).SqrMagnitude() > 0.0001f) return shot.v.target;
    return origin + Dir(shot.v.target - shot.v.origin) * kMinShot;
}

Vector3 WeaponEmitterView::ResolveMuzzle(Vector3 from, Vector3 to, WeaponType type, float durationOffset) const {
    // A bound muzzle origin replaces the computed point entirely, so the four arguments then have
    // no effect; the lateral offset applies either way.
    Vector3 muzzle = muzzleOrigin_ ? muzzleOrigin_() : WeaponShotVisualGeometry::Muzzle(from, to, type, durationOffset);
    muzzle.x += shotMuzzleLateralOffset_;
    return muzzle;
}

float WeaponEmitterView::PelletReach() const { return model_ ? std::max(kMinShot, model_->Range()) : kMinShot; }

float WeaponEmitterView::DistanceToViewportExit(Vector3 origin, Vector3 direction) {
    const engine::Camera* camera = GameplayCamera::Main();
    if (!camera || direction.SqrMagnitude() <= 0.0001f) return kMinShot;
    const Vector3 u = direction.Normalized();
    const Vector3 p0 = camera->WorldToViewportPoint(origin);
    // One world unit along the direction gives the viewport change per unit, which the loop
    // extends linearly to the edges.
    const Vector3 p1 = camera->WorldToViewportPoint(origin + u);
    float exit = std::numeric_limits<float>::max();
    for (const auto& [start, change] : {std::pair{p0.x, p1.x - p0.x}, std::pair{p0.y, p1.y - p0.y}}) {
        // An axis that barely moves never reaches its edge; if both are skipped, exit keeps its
        // maximum and the shortest shot is returned.
        if (std::abs(change) <= 0.0001f) continue;
        const float edge = change > 0 ? 1.1f : -0.1f;
        // The nearer edge wins. Starting at (0.5, 0.2) and changing by (0.1, 0.3) per unit, x
        // exits after 6 units and y after 3, so the result is 3, unless kMinShot is larger.
        exit = std::min(exit, (edge - start) / change);
    }
    if (exit <= 0 || exit == std::numeric_limits<float>::max() || exit < kMinShot) return kMinShot;
    return exit;
}

Vector3 WeaponEmitterView::Dir(Vector3 v) { return v.SqrMagnitude() > 0.0001f ? v / v.Magnitude() : Vector3::Up(); }

void WeaponEmitterView::FireShot(ShotRequest r) {
    const bool straight = IsStraight();
    // Kept apart from the muzzle point so that the muzzle's offset cannot change which side a
    // missile arcs to.
    const Vector3 armOrigin = r.from;
    const Vector3 visualFrom = r.useMuzzle ? ResolveMuzzle(r.from, r.to, r.type, r.durationOffset) : r.from;
    Vector3 end =
        r.impact || !r.extendWhenNoImpact ? r.to : WeaponShotVisualGeometry::ExtendedTarget(visualFrom, r.to, kMinShot);
    // A straight pierce keeps only the height of its line end.
    if (straight && r.type == WeaponType::Pierce)
        end = visualFrom + Vector3::Up() * std::max(Vector3::Dot(r.to - visualFrom, Vector3::Up()), 0.01f);

    ProjectileConfig& config = shotConfig_;
    // Comes before the assignments below, which adjust the arc and duration it sets up.
    ProjectileConfig::ForWeaponShot(config, r.type, r.grade);
    if (straight && r.type != WeaponType::Spread && r.type != WeaponType::Missile) config.ArcHeight = 0;
    if (r.type == WeaponType::Missile && std::abs(config.ArcHeight) > 0.001f) {
        // Missiles arc away from the side of the screen they start on.
        const engine::Camera* camera = GameplayCamera::Main();
        const bool left = camera ? camera->WorldToViewportPoint(armOrigin).x < 0.5f : armOrigin.x < 0;
        // The magnitude is taken first, so the sign depends on the side alone: a height of -2
        // becomes 2 on the left and -2 on the right.
        config.ArcHeight = std::abs(config.ArcHeight) * (left ? 1.f : -1.f);
    }
    // Negative offsets shorten the flight, but not below 0.04: 0.06 with an offset of -0.04 would
    // be 0.02 and is raised to 0.04.
    config.Duration = std::max(config.Duration + r.durationOffset, 0.04f);
    config.SuppressAudio = r.suppressAudio;
    config.OnCompleteSimple = std::move(r.impact);
    config.OnComplete = std::move(r.complete);
    config.LiveTarget = std::move(r.liveTarget);
    config.ContinueWhenTargetLost = r.continueWhenTargetLost;
    config.HomeToLiveTarget = r.homeToLiveTarget;
    config.MaxRetargets = r.maxRetargets;
    config.Retarget = std::move(r.retarget);
    config.PathHitResolver = std::move(r.pathHitResolver);
    config.OnPathTargetHit = std::move(r.pathTargetHit);
    config.ContinueAfterPathHit = r.continueAfterPathHit;
    config.MaxPathHits = r.maxPathHits;
    config.HideBodyAfterMaxPathHits = r.hideBodyAfterMaxPathHits;
    config.CallbackState = std::move(r.callbackState);

    // Owned by this view, not by nobody: work without an owner goes with the clear of any root, which
    // would silence a spread's later pellets.
    if (!r.suppressAudio) ProjectileSystem::ScheduleWeaponAudio(r.type, &GetGameObject(), r.delay);
    // Uses the same delay as the sound above, so both are due together.
    ProjectileSystem::Schedule(config, visualFrom, end, spawnParent_.Get(), r.delay);
    // Kept for its storage only: what the callbacks hold goes with the projectile.
    config.Clear();
}

void WeaponEmitterView::ScheduleMuzzle(Vector3 from, Vector3 to, WeaponType type, WeaponGrade grade, float scale,
                                       float duration) {
    if (!WeaponProjectileExternalVfxCatalog::HasMuzzleVfx(type)) return;
    const Vector3 muzzle = ResolveMuzzle(from, to, type, 0);
    ProjectileConfig& config = muzzleConfig_;
    ProjectileConfig::ForWeaponMuzzle(config, type, grade);
    config.ExternalVfxScale = config.ExternalVfxScale * std::max(scale, 0.01f);
    config.VisualFacingDirection = Dir(to - muzzle);
    // Both limits are set, so the minimum cannot hold the flash longer than the requested
    // duration.
    if (duration > 0) config.Duration = config.MinDuration = std::max(duration, 0.01f);
    engine::GameObject* parent = muzzleParent_ ? muzzleParent_.Get() : spawnParent_.Get();
    // Start and end are the same point, so the facing comes from VisualFacingDirection rather than
    // from travel.
    ProjectileSystem::Schedule(config, muzzle, muzzle, parent, 0);
}

void WeaponEmitterView::Burst(Vector3 position, float size, WeaponType type, WeaponGrade grade, Vector3 direction) {
    if (const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning(); tuning && !tuning->BurstEnabled(type)) return;
    // A tiny step gives the burst a direction without visibly moving it; with no direction, start
    // and end coincide.
    const Vector3 end = direction.SqrMagnitude() > 0.0001f ? position + Dir(direction) * 0.001f : position;
    ProjectileConfig& config = burstConfig_;
    ProjectileConfig::ForWeaponBurst(config, type, grade, size);
    // Bursts can still arrive after an Unbind, when there is no model to ask for a scale.
    config.ViewportVisualScale = model_ ? model_->ViewportVisualScale() : 1;
    ProjectileSystem::Schedule(config, position, end, spawnParent_.Get(), 0);
}

void WeaponEmitterView::BurstVia(const Self& self, Vector3 position, float size, WeaponType type, WeaponGrade grade,
                                 Vector3 direction) {
    // Resolved at the moment of impact, since the callback may outlive the view; the burst is then
    // skipped.
    if (WeaponEmitterView* view = self.Get()) view->Burst(position, size, type, grade, direction);
}

}  // namespace quorbit
