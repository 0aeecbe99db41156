#pragma once
// The component of the pooled template "PF_Projectile". One instance carries one shot, beam pulse, burst or
// muzzle flash: spawned from the in-game pool under its config's key, it moves every combat frame as the
// projectile system ticks it (straight with an optional arc, or homing with a retarget limit), tests its
// path against the targets, delivers its completion (damage and callbacks) or its path hits, flies on past a
// lost target, lets its visual finish and linger, and goes back to the pool. Targets are held weakly through
// the config copy: a target its field let go reads as none.

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "presentation/IPooledObject.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/ProjectileLeadingEdge.h"
#include "projectiles/ProjectileMotion.h"
#include "projectiles/visuals/BakedWeaponVfxClip.h"

namespace quorbit {

class InGamePoolItem;
class ProjectileBeamLink;
class ProjectileVfx;

class Projectile final : public engine::Component, public IPooledObject, public engine::DeferredPose {
public:
    static constexpr const char* TemplateName = "PF_Projectile";
    // A homing flight that lasts this long gives up its target.
    static constexpr float MaxHomingTime = 3;

    // Spawns, configures, launches and registers a projectile from `from` to `to` under parent; none when the
    // pool gives nothing or the template lacks this component (logged, the object released).
    static Projectile* Fire(const ProjectileConfig& config, engine::Vector3 from, engine::Vector3 to,
                            engine::GameObject* parent);

    // Makes count separate instances of the config's visual at the world origin under parent, configured but
    // not launched, then sends them all back to the pool: the pool holds them and their look is built.
    // How many were made: none for a count of 0 or less, or when the pool gives nothing (logged).
    static int PrewarmVisualBatch(const ProjectileConfig& config, engine::GameObject* parent, int count);

    // Adopts the body renderer unless one is cached, then hands it to the visual (an error without one).
    void Initialize(engine::SpriteRenderer* renderer);
    // Takes its own copy of the config and applies it to the body, the visual and the beam link.
    void Configure(const ProjectileConfig& config);
    // Starts a flight from the current position; its time follows the config's speed, at least duration.
    void Launch(engine::Vector3 to, float duration);
    // One combat frame of dt seconds, the visual running at vfxPlaybackSpeed; false when the projectile
    // went back to the pool in this tick.
    bool Tick(float dt, float vfxPlaybackSpeed);
    // Back to the pool at once, without damage or callbacks.
    void ForceRelease();

    // The target chased, or after a path hit the last one hit; none once gone.
    std::shared_ptr<TargetModel> LiveTarget() const { return config_.LiveTarget.lock(); }
    const ProjectileConfig& Config() const { return config_; }
    // Seconds of the current flight leg.
    float FlightDuration() const { return Motion().Duration; }
    bool IsLaunched() const { return Motion().Launched; }
    // Completed, its visual finishing before it goes back to the pool.
    bool IsReleasePending() const { return Motion().ReleasePending; }
    bool HasContinuedPastLostTarget() const { return Motion().ContinuedPastLostTarget; }

    void OnSpawnedFromPool() override;
    void OnDespawnedToPool() override;

    void SetFields(const nlohmann::json& fields) { (void)fields; }

    ~Projectile() override;

protected:
    void Awake() override;
    // Leaves the active list at once: the walk never reads an object's destroying flag.
    void OnDestroyRequested() override;

private:
    friend class ProjectileSystem;

    // Directions with a squared length at most this give no facing.
    static constexpr float kMinimumFacingSqr = 0.0001f;
    // Vector3::Normalized's bound: below it a vector has no direction.
    static constexpr float kNormaliseEpsilon = 1e-5f;

    // Spawned under the config's key at from and configured; none when the pool gives nothing or the
    // template lacks this component (logged, the object released).
    static Projectile* SpawnConfigured(const ProjectileConfig& config, engine::Vector3 from,
                                       engine::GameObject* parent);

    // The system's entry while active, else its own. Callbacks may fire or release projectiles, which moves
    // the entries: a reference is not kept across a callback.
    ProjectileMotion& Motion();
    const ProjectileMotion& Motion() const;
    // Tick on the motion and the object's transform, which the system hands over without reaching them
    // through the component; touches the component only when something else than the position changes.
    bool Step(ProjectileMotion& motion, engine::Transform& transform, float dt, float vfxPlaybackSpeed);
    // The motion's copies of the config's flight inputs.
    void AdoptFlightInputs(ProjectileMotion& motion) const;
    // The parent a walk's plain steps last placed a shot under, when it is a root that only translates: its
    // offset then places every shot under it without the transform chain. Only a full step may move or
    // reparent anything, so the walk forgets it at each.
    struct PlainStepParent {
        const engine::Transform* parent = nullptr;  // none known
        engine::Vector3 offset;
        bool translationOnlyRoot = false;
    };
    // The tick of a lingering shot that only counts down, or of a straight flight that only moves on: the
    // system's walk takes these first and steps the projectile only when they decline, having changed nothing.
    static bool TryLinger(ProjectileMotion& motion, float dt, float vfxPlaybackSpeed);
    // Holds the new pose ahead of the transform instead of writing it. A step that meets a target declines
    // with the hit, its clocks advanced as Step would: the walk delivers it (DeliverPathHit) rather than
    // stepping again.
    bool TryPlainStep(ProjectileMotion& motion, engine::Transform& transform, float dt, float vfxPlaybackSpeed,
                      PlainStepParent& known, std::optional<ProjectilePathHit>& hit);
    void WritePose(engine::Transform& transform) override;
    void SetLiveTarget(std::weak_ptr<TargetModel> target);
    static bool IsHoming(const ProjectileMotion& motion) {
        return motion.HomeToLiveTarget && !motion.ContinuedPastLostTarget;
    }
    void FindParts();
    void UpdateHomingTarget();
    engine::Vector3 HomingStep(ProjectileMotion& motion, engine::Vector3 current, float dt) const;
    static engine::Vector3 StraightPoint(const ProjectileMotion& motion, float t);
    std::optional<engine::RaycastHit2D> CircleCast(engine::Vector3 previous, engine::Vector3 next) const;
    // along is the step's unit direction, or the local x axis for a step too short to have one.
    static std::optional<ProjectilePathHit> PathTest(const ProjectileMotion& motion, engine::Vector3 previous,
                                                     engine::Vector3 next, engine::Vector3 along, float stepLength,
                                                     float effectTime0, float effectTime1);
    // The body's reach ahead of its centre at an effect time, from the collision clip's capsule scaled to the
    // hit radius; 0 without a valid frame.
    static float CollisionForward(const ProjectileMotion& motion, float effectTime);
    // Places the projectile at the hit and tells the callback; then, unless the flight goes on, completes
    // without callbacks. False when the projectile went back to the pool.
    bool DeliverPathHit(const ProjectilePathHit& hit);
    // The straight end of a flight: fly on, or complete with or without callbacks.
    void EndStraightFlight();
    void ContinuePastLostTarget();
    void Complete(bool invokeCompletion);
    void ApplyConfiguredDamage() const;
    void UpdateContinuousBeam(const ProjectileMotion& motion, const engine::Transform& transform);
    static void Face(ProjectileMotion& motion, engine::Transform& transform, engine::Vector3 direction);
    // Face a unit direction.
    static void FaceUnit(ProjectileMotion& motion, engine::Transform& transform, engine::Vector3 unit);
    void ReleaseToPool();
    // The object's pool item, looked up once; none for an object without one.
    InGamePoolItem* PoolItem();

    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<ProjectileVfx> vfx_;
    engine::Ref<ProjectileBeamLink> beamLink_;
    engine::Ref<InGamePoolItem> poolItem_;  // found at the first completion or release
    ProjectileConfig config_;
    // Shots only: the extent of the external effect's body, frame by frame.
    Asset<BakedWeaponVfxClip> collisionClip_;
    ProjectileMotion motion_;  // while not active
    bool inPool_ = false;
    int activeIndex_ = -1;  // kept by the projectile system
};

}  // namespace quorbit
