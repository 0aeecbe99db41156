#pragma once
// The view of one cat riding a mount, on the player's template "PF_Player" and every companion's
// "PF_Companion". The mount picture follows the equipped weapon's type and grade, the cat and its face the
// worn skin; each Sync puts the figure at its model, turns the mount toward the aim target and the cat and
// face toward the steering (else the aim), bobs it, kicks it back and squashes it on every shot of its
// weapon, blinks it red when the player is hit, and steps the mount's frames and overlay. It also tells the
// weapon emitter view where the muzzle is. The combat actor controller binds and syncs it; returning it to
// the in-game pool unbinds it and puts its authored pose back. Main thread only.
//
// Two bindings: the main player (a PlayerModel, tinted by boost and damage, steered by the player) and a
// companion (a position callback, sorted among the companions, turning only when allowed). Angles are
// degrees about z, 0 upright; times are the engine's scaled frame time and time since start.
//
// Parts, found by name at binding (a missing one is logged and its steps skipped): "View" (the mount node,
// turned, moved and squashed), "Body" (the mount picture), "Player_Cat" under "View" and "Player_Face"
// under the cat; optionally "MuzzleAnchor" and "MountOverlay" (made under the body on demand).

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "actors/CompanionModel.h"
#include "actors/PlayerModel.h"
#include "actors/ShotVisual.h"
#include "actors/view/MountFrameAnimation.h"
#include "actors/view/PlayerRecoil.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "presentation/IPooledObject.h"

namespace quorbit {

class PlayerView final : public engine::Component, public IPooledObject {
public:
    static constexpr const char* PlayerSortingLayer = "Player";
    // Main player: mount, cat, face, overlay.
    static constexpr int PlayerBodySortingOrder = 9;
    static constexpr int PlayerCatSortingOrder = 10;
    static constexpr int PlayerFaceSortingOrder = 11;
    static constexpr int PlayerMountOverlaySortingOrder = 12;
    // Companion at priority 0; each step of priority adds the stride to all four.
    static constexpr int CompanionBodySortingOrder = -20;
    static constexpr int CompanionCatSortingOrder = -17;
    static constexpr int CompanionFaceSortingOrder = -16;
    static constexpr int CompanionMountOverlaySortingOrder = -16;
    static constexpr int CompanionSortingOrderStride = 16;
    // World units, and radians per second of game time.
    static constexpr float IdleBobAmplitude = 0.055f;
    static constexpr float IdleBobSpeed = 1.65f;
    // World units below the top of the mount picture where shots leave without a theme muzzle.
    static constexpr float AutoMuzzleInset = 0.18f;
    // Where the cat sits once the view is back in the pool.
    static constexpr engine::Vector3 DefaultRiderLocalPosition{0, 0, 0};
    // Degrees per second without a turn-speed callback.
    static constexpr float DefaultAimTurnSpeed = 540;

    using PositionSource = std::function<engine::Vector3()>;
    using Flag = std::function<bool()>;
    using Point = std::function<engine::Vector3()>;
    using Speed = std::function<float()>;

    // Binds the main player: its position, boost and the damage flash drive the figure.
    void Bind(std::shared_ptr<const PlayerModel> model, engine::Color normal, engine::Color boost);
    // Binds a companion at the callback's position.
    void Bind(PositionSource position, engine::Color normal, engine::Color boost);
    // Replaces the aim binding; any callback may be none. allowAimRotation only matters for companions: a
    // companion without it, or told false, stays upright.
    void BindAim(Flag hasAimTarget, Point aimTarget, Speed aimTurnSpeed, Flag allowAimRotation);
    // Replaces the steering binding; only the main player is steered.
    void BindManualMoveDirection(Flag hasDirection, Point direction);
    // Moves the recoil to the shots of this weapon; none stops it.
    void BindWeaponModel(std::shared_ptr<CompanionModel> model);
    // Shows the mount of the weapon; a picture that does not resolve is logged and the previous one stays.
    void SetMount(WeaponType type, WeaponGrade grade);
    // A companion's drawing rank among the companions, 0 and up (below 0 counts as 0); the main player
    // ignores it.
    void SetCompanionSortingPriority(int priority);
    // Red tint on the main player for the seconds, unless a longer flash runs; companions ignore it.
    void FlashDamage(float duration);
    // Once a frame, after the shooters' tick: position, tint, motion, mount frames and aim.
    void Sync();

    // The world point where shots start: the theme's muzzle on the mount, else just below the top of the
    // mount picture, else the muzzle anchor, else ahead of the cat, else the view's own position.
    engine::Vector3 MuzzleWorldPosition() const;
    // Where muzzle effects attach: the mount picture's object, else the view's.
    engine::GameObject* MuzzleParent() const;

    void OnSpawnedFromPool() override {}
    // Unbinds everything and puts the parts back in their authored pose.
    void OnDespawnedToPool() override;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    void BindCommon(engine::Color normal, engine::Color boost);
    void ClearAim();
    void CacheParts();
    void ForgetParts();
    void ResetMotion();
    void ApplySkin();
    void ApplyActorSorting();
    void ApplyActorColor(engine::Color color);
    void OnWeaponFired(const ShotVisual& shot);

    // Mount (PlayerViewMount.cpp).
    void ApplyMount();
    void ConfigureMountAnimation();
    void SetMountOverlay(engine::SpriteHandle sprite, bool active);
    void AnimateMount(float dt);
    int OverlaySortingOrder() const;

    // Motion (PlayerViewMotion.cpp).
    void ApplyVisualMotion(float dt, float time);

    // Aim (PlayerViewAim.cpp).
    void RotateFaceTowardAim(float dt);
    void RelaxAim(float dt);
    void KeepCompanionUpright();
    void ResetHeadings();

    std::shared_ptr<const PlayerModel> model_;
    PositionSource position_;
    bool isMainPlayer_ = false;

    engine::Ref<engine::SpriteRenderer> bodyRenderer_;
    engine::Ref<engine::SpriteRenderer> catRenderer_;
    engine::Ref<engine::SpriteRenderer> faceRenderer_;
    engine::Ref<engine::SpriteRenderer> mountOverlayRenderer_;
    engine::ObjectHandle mountNode_;
    engine::ObjectHandle muzzleAnchor_;
    engine::ObjectHandle catNode_;
    engine::ObjectHandle faceNode_;
    engine::Vector3 mountBaseScale_ = engine::Vector3::One();
    engine::Vector3 catBaseScale_ = engine::Vector3::One();
    engine::Vector3 faceBaseScale_ = engine::Vector3::One();

    Flag hasAimTarget_;
    Point aimTarget_;
    Speed aimTurnSpeed_;
    Flag allowAimRotation_;
    Flag hasManualMoveDirection_;
    Point manualMoveDirection_;

    // Both leave their events when the view goes.
    std::shared_ptr<CompanionModel> weaponModel_;
    engine::ScopedConnection<const ShotVisual&> fired_;
    engine::ScopedConnection<> skinChanged_;

    float mountBank_ = 0, mountBankVelocity_ = 0;
    float catWorldAngle_ = 0, catAngleVelocity_ = 0;
    float faceWorldAngle_ = 0, faceAngleVelocity_ = 0;
    bool hasCatWorldAngle_ = false, hasFaceWorldAngle_ = false;

    float idlePhase_ = 0;
    PlayerRecoil recoil_;

    WeaponType mountType_ = WeaponType::Projectile;
    WeaponGrade mountGrade_ = WeaponGrade::D;
    bool hasMount_ = false;
    MountFrameAnimation bodyFrames_{MountFrameAnimation::DefaultBodyInterval};
    MountFrameAnimation overlayFrames_{MountFrameAnimation::DefaultOverlayInterval};

    engine::Color normal_ = engine::Color::White();
    engine::Color boost_ = engine::Color::White();
    int companionSortingPriority_ = 0;
    float damageFlashTimer_ = 0;
};

}  // namespace quorbit
