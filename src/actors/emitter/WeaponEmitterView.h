#pragma once
// The component on the player's and every companion's object that turns the shots of one shooter into
// visuals. Subscribed to the bound model's Fired, it picks a pattern by weapon type and schedules muzzle
// flashes, projectiles, bursts and sounds in the projectile system, with callbacks that run the shot's
// damage when a visual reaches its target, never when the shot is fired. The laser's charge and beam and
// the ricochet's legs are timed sequences (WeaponEmitterLaser.cpp, WeaponEmitterRicochet.cpp); the other
// patterns are in WeaponEmitterPatterns.cpp. Delays are seconds of the combat tick. Main thread only.
//
// Work already scheduled outlives an Unbind; returning the object to the pool drops the work owned under
// it. Laser stages not yet run end at an Unbind; the damage of every other visual still lands.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/CompanionModel.h"
#include "actors/emitter/EmittedShot.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "presentation/IPooledObject.h"
#include "presentation/WeaponVfxTuningTimings.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class WeaponEmitterView final : public engine::Component, public IPooledObject {
public:
    // Size of the bursts of pellets, pierce hits, laser hits and ricochet impacts.
    static constexpr float HitBurstSize = 0.55f;
    // Between two steps outwards of a spread's pellets.
    static constexpr float PelletStagger = 0.015f;
    // Shortened flight of each ricochet leg.
    static constexpr float RicochetLegDurationOffset = -0.04f;

    // Unbinds, then binds the model (none binds nothing): with controlsTransform, Sync moves this object to
    // the model. Projectiles and bursts go under spawnParent, muzzle flashes under muzzleParent (else
    // spawnParent); shots start at the visual origin on visualOrigin, and muzzles at muzzleOrigin's point
    // when given.
    void Bind(std::shared_ptr<CompanionModel> model, bool controlsTransform, engine::GameObject* spawnParent,
              engine::GameObject* visualOrigin, std::function<engine::Vector3()> muzzleOrigin,
              engine::GameObject* muzzleParent);
    // Stops listening, forgets the model and the origins and ends the laser stages not yet run; keeps the
    // spawn parent and the transform control.
    void Unbind();
    // Once a frame: moves this object to a bound model's position when it controls the transform.
    void Sync();
    const std::shared_ptr<CompanionModel>& Model() const { return model_; }

    // The start of the muzzle-offset sequence of an object: a function of its instance id, never 0.
    static std::uint32_t MuzzleSeed(int instanceId);

    void OnSpawnedFromPool() override {}
    // Unbinds and lets go of the spawn parent and the transform control.
    void OnDespawnedToPool() override;

    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnDestroy() override { Unbind(); }

private:
    using Shot = std::shared_ptr<const EmittedShot>;
    using Self = engine::Ref<WeaponEmitterView>;

    // What FireShot launches; whatever a pattern leaves alone is off.
    struct ShotRequest {
        engine::Vector3 from, to;
        WeaponType type = WeaponType::Projectile;
        WeaponGrade grade = WeaponGrade::D;
        float durationOffset = 0;
        std::function<void()> impact;
        float delay = 0;
        bool extendWhenNoImpact = false;
        bool useMuzzle = false;
        bool suppressAudio = false;
        std::weak_ptr<TargetModel> liveTarget;
        bool continueWhenTargetLost = false;
        std::function<void(Projectile&)> complete;
        bool homeToLiveTarget = false;
        int maxRetargets = 0;
        std::function<TargetModel*(TargetModel*)> retarget;
        bool continueAfterPathHit = false;
        int maxPathHits = 0;
        bool hideBodyAfterMaxPathHits = false;
        ProjectilePathHitResolver pathHitResolver;
        std::function<void(TargetModel&, engine::Vector3)> pathTargetHit;
        std::shared_ptr<const void> callbackState;
    };
    // A ricochet's planned points; the first count are legs.
    struct RicochetPlan {
        std::vector<engine::Vector3> points;
        int count = 0;
    };

    void OnFired(const ShotVisual& fired);
    // A kept copy nothing else holds any more, else a new one kept from now on.
    std::shared_ptr<EmittedShot> FreeShot();

    // Origin and target (WeaponEmitterView.cpp).
    engine::Vector3 VisualOrigin() const;
    // Straight shooters keep the side column the model fired from.
    engine::Vector3 ResolveVisualShotOrigin(const EmittedShot& shot) const;
    engine::Vector3 VisualTarget(const EmittedShot& shot, engine::Vector3 origin) const;
    engine::Vector3 ResolveMuzzle(engine::Vector3 from, engine::Vector3 to, WeaponType type,
                                  float durationOffset) const;
    // Along the direction, where the shot leaves the camera's view widened by a tenth on every side; at
    // least the shortest visual shot, which is also the answer without a camera or direction.
    static float DistanceToViewportExit(engine::Vector3 origin, engine::Vector3 direction);
    // The unit vector, or up for one too short to have a direction.
    static engine::Vector3 Dir(engine::Vector3 v);
    bool IsStraight() const { return model_ && model_->IsStraightShooterMode(); }
    // Range of generated spread pellets: the model's range, at least the shortest visual shot.
    float PelletReach() const;

    // Launching (WeaponEmitterView.cpp); the request's callbacks move into the projectile's configuration.
    void FireShot(ShotRequest request);
    // Nothing for a type without a muzzle effect; a duration of 0 keeps the effect's own.
    void ScheduleMuzzle(engine::Vector3 from, engine::Vector3 to, WeaponType type, WeaponGrade grade, float scale,
                        float duration);
    // Nothing when the effect tuning turns the type's bursts off.
    void Burst(engine::Vector3 position, float size, WeaponType type, WeaponGrade grade, engine::Vector3 direction);
    // The burst of a view that may be gone by the time a visual lands.
    static void BurstVia(const Self& self, engine::Vector3 position, float size, WeaponType type, WeaponGrade grade,
                         engine::Vector3 direction);

    // Patterns (WeaponEmitterPatterns.cpp).
    void FireProjectile(const Shot& shot, engine::Vector3 origin, engine::Vector3 target);
    void FireSpread(const Shot& shot, engine::Vector3 origin, engine::Vector3 target);
    void FireSpreadPellet(const Shot& shot, engine::Vector3 origin, engine::Vector3 aim, int index, float stagger,
                          bool useMuzzle);
    void FirePierce(const Shot& shot, engine::Vector3 origin, engine::Vector3 target, engine::Vector3 dir);
    void FireExplode(const Shot& shot, engine::Vector3 origin, engine::Vector3 dir);
    void FireMissile(const Shot& shot, engine::Vector3 origin, engine::Vector3 target, engine::Vector3 dir);

    // Laser (WeaponEmitterLaser.cpp).
    void ScheduleLaserCharge(const Shot& shot, engine::Vector3 origin, engine::Vector3 target);
    void FireLaserChargePulse(const Shot& shot, engine::Vector3 ldir, float scale, float delay);
    void ReleaseChargedLaser(const Shot& shot, int version, engine::Vector3 ldir, const WeaponLaserTiming& timing);
    void FireLaserBeamSequence(engine::Vector3 from, engine::Vector3 to, const Shot& shot, int version,
                               const WeaponLaserTiming& timing);
    // A laser stage runs only for the binding it began under.
    static bool IsLaserStageLive(const Self& self, int version);

    // Ricochet (WeaponEmitterRicochet.cpp).
    void Ricochet(const Shot& shot, engine::Vector3 origin);
    void FireRicochetLeg(const Shot& shot, engine::Vector3 from, RicochetPlan plan, int index, bool useMuzzle,
                         std::weak_ptr<TargetModel> excluded);

    std::shared_ptr<CompanionModel> model_;
    engine::ConnectionId fired_ = 0;
    bool controlsTransform_ = false;
    engine::ObjectHandle spawnParent_;
    engine::ObjectHandle visualOrigin_;
    std::function<engine::Vector3()> muzzleOrigin_;
    engine::ObjectHandle muzzleParent_;
    engine::Vector3 visualOriginLocalOffset_;
    float shotMuzzleLateralOffset_ = 0;
    std::uint32_t muzzleRandomState_ = 1;
    int laserChargeVersion_ = 0;
    // The shots' copies, each refilled once the work it was shared with is over.
    std::vector<std::shared_ptr<EmittedShot>> shots_;
    // Rebuilt for every launch, so their strings' storage is reused rather than made anew.
    ProjectileConfig shotConfig_;
    ProjectileConfig muzzleConfig_;
    ProjectileConfig burstConfig_;
};

}  // namespace quorbit
