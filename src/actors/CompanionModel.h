#pragma once
// One equipped weapon in action. Slot 0 is the player cat's own weapon, sitting on the player; slots 1 and
// up are companion cats that follow the player. Each tick a model picks a target, moves, counts down its
// attack interval and, when it fires, raises Fired with a ShotVisual whose callbacks land the damage when
// the emitter view's visuals hit. With no handler on Fired the model lands the damage itself at once.
//
// Made with std::make_shared: a payload's shooter keeps the model alive, so a late hit of a released or
// rebuilt loadout still lands. Main thread only.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "actors/ShotVisual.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

class CompanionTargetCoordinator;
class IMultiCellTargetField;
class ITargetField;
class TargetModel;

class CompanionModel : public std::enable_shared_from_this<CompanionModel> {
public:
    // Movement (CompanionMovement.cpp).
    static constexpr float FormationSmoothTime = 0.46f;
    static constexpr float ChaseSmoothTime = 0.34f;
    static constexpr float FormationMoveSpeed = 6;
    static constexpr float ChaseMoveSpeed = 7.5f;
    static constexpr float RecoilReturnSpeed = 4.5f;
    static constexpr float WanderSpeed = 0.42f;
    static constexpr float WanderX = 0.62f;
    static constexpr float WanderY = 0.42f;
    static constexpr float ChaseBackDistance = 0.75f;
    static constexpr float ChaseSideDistance = 0.55f;
    static constexpr float ChaseWanderScale = 0.35f;
    // Targeting (CompanionTargeting.cpp).
    static constexpr float TargetSwitchBias = 0.78f;
    static constexpr float TargetSwitchSlack = 0.25f;
    static constexpr float SingleCompanionEngageRange = 3;
    static constexpr float MultiCompanionEngageRange = 2.6f;
    static constexpr float TargetAssignmentPenalty = 0.4f;
    static constexpr float HomeSidePreference = 0.2f;
    static constexpr int TargetCandidateLimit = 8;
    static constexpr float SupportTargetDecisionInterval = 0.25f;
    // Construction.
    static constexpr float CompanionHorizontalSpreadMultiplier = 1.25f;
    // Spread (CompanionSpread.cpp).
    static constexpr int ShotgunPelletCount = 3;
    static constexpr float ShotgunHalfAngle = 10;  // degrees

    // Offset from the player of the companion in a slot (from 1) where the field sets none: left for slot
    // 1, right for the later ones, each later slot 0.3 further back.
    static engine::Vector3 DefaultFormationOffset(int slot);

    struct Setup {
        WeaponInstance weapon;
        std::function<TargetModel*()> target;     // the field's current auto-target
        ITargetField* field = nullptr;            // outlives the model's payloads: the field clears them on exit
        std::function<engine::Vector3()> anchor;  // the player's position; absent: the model's own
        engine::Vector3 baseOffset;
        float phase = 0;  // in [0, 100]
        bool wander = false;
        bool straightShooterMode = false;
        int companionCount = 0;
        CompanionTargetCoordinator* targetCoordinator = nullptr;  // absent for the player's weapon
        bool allowTargetChase = false;
        bool cellAttackRangeMode = false;
        bool omnidirectionalTargetingMode = false;
        std::function<float()> formationMoveSpeed;  // the player's move speed
        bool unlimitedStraightTargetChase = false;
    };

    explicit CompanionModel(const Setup& setup);
    CompanionModel(const CompanionModel&) = delete;
    CompanionModel& operator=(const CompanionModel&) = delete;

    engine::Event<const ShotVisual&> Fired;

    // One frame of targeting, movement and attack.
    void Tick(float dt, float time);
    // This frame's movement toward the target Tick chose (none for no target); time is the game's running
    // time in seconds (CompanionMovement.cpp).
    void Move(float dt, float time, TargetModel* target);
    void TranslateForPresentation(engine::Vector3 delta) { Position += delta; }
    // Straight-mode assist on the cue of the player's shot; true when it fired.
    bool TryAssistStraightShot(TargetModel* cueTarget);

    engine::Vector3 Position;
    bool HasDebugTarget = false;
    bool HasAttackAim = false;
    engine::Vector3 DebugTargetPosition;
    engine::Vector3 DebugFireOrigin;
    engine::Vector3 DebugFireTarget;

    float Range() const { return _range; }
    float ViewportVisualScale() const { return _viewportVisualScale; }
    bool IsStraightShooterMode() const { return _straightShooterMode; }
    bool UsesStableMuzzleOrigin() const { return _omnidirectionalTargetingMode; }
    WeaponType Type() const { return _type; }
    WeaponGrade Grade() const { return _grade; }
    engine::Vector3 BaseOffset() const { return _baseOffset; }
    // Read at every use: upgrades, skins and advert buffs change them.
    float AttackInterval() const;
    BigNumber AttackPowerValue() const;
    // Degrees per second: 360 at an interval of 1.2 s or more, 1080 at 0.12 s or less.
    float AimTurnSpeed() const;

    // Attack predicates (CompanionAttack.cpp). False for Pierce and Laser, which go on without their target.
    // +1 for values of 0 or more, else -1: which side of something a home offset or a point lies on.
    static float SideOf(float value) { return value >= 0 ? 1.f : -1.f; }
    static bool RequiresLiveTargetForImpact(WeaponType type);
    // Projectile, Pierce, Explode, Missile and Laser.
    static bool UsesProjectilePathHit(WeaponType type);
    static bool UsesProjectilePathDamage(WeaponType type);
    // Projectile and Spread: the types that show an assist shot into an empty lane.
    static bool CanFireAssistMissVisual(WeaponType type);

    // Targeting (CompanionTargeting.cpp).
    TargetModel* ResolveTarget();
    bool IsInRange(const TargetModel* target) const;
    bool IsWithinSearchRange(const TargetModel* target) const;
    float StraightLineSearchWidth() const;
    float StraightLineAlignmentHalfWidth() const;
    float CompanionEngageRange() const;
    bool IsStraightTargetAligned(const TargetModel* target) const;
    bool CanEngageStraightTarget(const TargetModel* target) const;
    TargetModel* ResolveStraightLineTarget();
    TargetModel* BestSupportTarget(TargetModel* preferred);
    float SupportTargetScore(const TargetModel& target, const TargetModel* preferred) const;
    float EstimatedKillSeconds(const TargetModel* target) const;
    bool CanKeepStickyTarget(const TargetModel* candidate) const;
    TargetModel* BestSameColumnTarget();

    // Hit and damage rules (CompanionHitRules.cpp).
    bool TryProjectilePathHit(engine::Vector3 from, engine::Vector3 to, float projectileRadius, TargetModel* excluded,
                              TargetModel*& target, engine::Vector3& point);
    // The same along a unit direction for length, for a caller that has them already.
    bool TryProjectilePathHitAlong(engine::Vector3 from, engine::Vector3 dir, float length, float projectileRadius,
                                   TargetModel* excluded, TargetModel*& target, engine::Vector3& point);
    void ApplyProjectilePathDamage(TargetModel* target);
    void ApplyProjectilePathDamageAt(TargetModel* target, engine::Vector3 impactPosition);
    void ApplyMissileDamage(TargetModel* target);
    void ApplyMissileDamage(TargetModel* target, engine::Vector3 impactPosition);
    void ApplyMissileDamageAt(TargetModel* target, engine::Vector3 impactPosition) {
        ApplyMissileDamage(target, impactPosition);
    }
    TargetModel* FindMissileRetarget(TargetModel* previous);
    float AreaEffectRadius() const;
    float Radius() const { return AreaEffectRadius(); }
    float ResolveAreaVisualRadius(const TargetModel* target) const;
    float PierceLineWidth() const;
    int PierceHitLimit() const;
    float StraightLineDamageLength(float targetDistance) const;
    float PierceLengthTo(float targetDistance) const;
    float PierceVisualLength(engine::Vector3 origin, engine::Vector3 direction, float targetDistance);

private:
    // A companion cat, not the player's own weapon.
    bool IsCompanion() const { return _wander; }
    // Present and not broken.
    static bool IsAlive(const TargetModel* target);
    // The player's position, or the model's own without an anchor.
    engine::Vector3 AnchorPosition() const { return _anchor ? _anchor() : Position; }

    // Targeting (CompanionTargeting.cpp).
    TargetModel* StickyTarget() const { return _stickyTarget.lock().get(); }
    // Keeps the target as the sticky one and returns it.
    TargetModel* KeepSticky(TargetModel* target);
    // Keeps the target, aiming at its aim position.
    TargetModel* KeepStraightTarget(TargetModel* target);
    TargetModel* FieldTarget() const { return _target ? _target() : nullptr; }

    // Movement (CompanionMovement.cpp).
    // Shots push the cat back; movement drains it at RecoilReturnSpeed.
    void RecoverRecoil(float dt);
    void MoveShooterFormation(float dt, float time, engine::Vector3 anchor, TargetModel* target);
    engine::Vector3 WanderOffset(float time) const;
    float FormationMoveSpeedForContent() const;
    bool CanChaseWithinFormationLeash(engine::Vector3 anchor, const TargetModel* target) const;
    engine::Vector3 ChasePosition(engine::Vector3 anchor, engine::Vector3 targetPosition, engine::Vector3 wander) const;
    static engine::Vector3 ClampToAnchor(engine::Vector3 anchor, engine::Vector3 desired, float range);
    void MoveToDesiredPosition(engine::Vector3 desired, float smoothTime, float maxSpeed, float dt);

    // Attacks (CompanionAttack.cpp).
    void Attack(TargetModel* target);
    // Raises a line shot's payload; with no handler it lands at once: the impact, else the beam, else a hit on
    // the first target the line meets on its way to targetPos.
    void Shoot(engine::Vector3 targetPos, TargetModel* liveTarget, std::function<void()> impact, float lineLength,
               bool resolvePathHits, const BigNumber& beamDamage, float beamHalfWidth, float beamVisualWidth,
               const engine::Vector3* originOverride);
    void ShootMissile(engine::Vector3 targetPos, TargetModel* liveTarget);
    void ShootStraightClosingLane(TargetModel* recognizedTarget);
    void ShootStraightAssistMiss(TargetModel* cueTarget);
    engine::Vector3 ResolveSameColumnFireOrigin(engine::Vector3 origin, const TargetModel* target) const;
    float LineVisualLength(engine::Vector3 origin, engine::Vector3 direction, float targetDistance);
    // _recoil += 0.35 × the unit vector from `from` toward `toward`; nothing when they are 0.00001 apart or less.
    void AddRecoil(engine::Vector3 from, engine::Vector3 toward);
    void ApplyImmediatePierce(engine::Vector3 origin, engine::Vector3 direction, float targetDistance);
    // The field's multi-cell side, or null.
    IMultiCellTargetField* MultiCellField() const { return _multiCellField; }
    // A payload with what every producer fills: type, grade, colour, expected hits, the two points, the
    // live target and the shooter.
    ShotVisual NewShotVisual(engine::Vector3 origin, engine::Vector3 target, TargetModel* liveTarget) const;
    // The payload's path query; like every payload callback it borrows this model from the payload's shooter.
    ProjectilePathHitResolver PathHitResolverCallback();
    // Shared ownership of a target a payload callback captures; null for none.
    static std::shared_ptr<TargetModel> KeepAlive(TargetModel* target);

    // Spread (CompanionSpread.cpp): three pellets, each damaging a target no earlier pellet of the shot hit.
    void AttackSpread(TargetModel* target, engine::Vector3 origin, engine::Vector3 targetPos, engine::Vector3 dir);
    void AttackStraightSpread(TargetModel* target, engine::Vector3 origin, engine::Vector3 dir);
    void ShootStraightSpreadMiss();
    // pelletHits: each pellet's target, null for a miss; origins empty when every pellet starts at Position.
    void ShootSpread(std::span<const engine::Vector3> ends, std::span<TargetModel* const> pelletHits,
                     TargetModel* liveTarget, std::span<const engine::Vector3> origins);

    // Laser (CompanionLaser.cpp): a beam three formation columns wide, its aim held for the visual sequence.
    void ResolveLaserThreeColumnGeometry(const TargetModel* target, engine::Vector3 origin, engine::Vector3 direction,
                                         float& damageHalfWidth, float& visualFullWidth);
    float ResolveLaserThreeColumnHalfWidthFallback(engine::Vector3 origin, engine::Vector3 direction);
    // How far beside the line the nearest target column stands, probing outwards; 0 for none.
    float FindNearestLaserColumnOffset(engine::Vector3 origin, engine::Vector3 forward, engine::Vector3 side);
    float LaserLengthTo(float targetDistance) const;
    void BeginLaserSequenceLock();
    // Pierce and Laser: the player's shot up an empty lane.
    void ShootStraightClosingBeam();

    // Ricochet (CompanionRicochet.cpp): legs from target to target, each dealing the full attack.
    void AttackRicochet(TargetModel* first);
    // Up to max(1, expected hits) targets from first, each hop to the nearest target not yet in the chain,
    // however far; empty for an absent or broken first.
    std::span<TargetModel* const> BuildRicochetTargets(TargetModel* first);
    TargetModel* FindRicochetRetarget(TargetModel* previous);
    // One leg per point; damageTargets index-aligned with points.
    void ShootRicochet(std::span<const engine::Vector3> points, std::span<TargetModel* const> damageTargets,
                       const BigNumber& damage, TargetModel* liveTarget, IMultiCellTargetField* multiCell);
    void ShootStraightRicochetMiss();
    // What both ricochet producers fill: the legs and their damage, the retarget, the path query, the
    // target impact and, on a multi-cell field, the cell impact and the further bounces.
    ShotVisual NewRicochetShotVisual(std::span<const engine::Vector3> points, const BigNumber& damage,
                                     TargetModel* liveTarget, IMultiCellTargetField* multiCell);

    BigNumber _weaponAttack;
    float _weaponInterval = 1;
    float _weaponMinimumInterval = 0;
    float _range = 0;
    float _radius = 0;
    float _authoredAreaRadius = 0;
    float _lineWidth = 0;
    float _viewportVisualScale = 1;
    int _expectedHits = 1;
    WeaponType _type = WeaponType::Projectile;
    WeaponGrade _grade = WeaponGrade::D;
    std::function<TargetModel*()> _target;
    ITargetField* _field = nullptr;
    IMultiCellTargetField* _multiCellField = nullptr;  // found once: the field does not change
    std::function<engine::Vector3()> _anchor;
    std::function<float()> _formationMoveSpeed;
    engine::Vector3 _baseOffset;
    float _phase = 0;
    bool _wander = false;
    bool _straightShooterMode = false;
    bool _cellAttackRangeMode = false;
    bool _omnidirectionalTargetingMode = false;
    bool _allowTargetChase = false;
    bool _unlimitedStraightTargetChase = false;
    int _companionCount = 0;
    CompanionTargetCoordinator* _targetCoordinator = nullptr;
    std::vector<TargetModel*> _targetCandidates;  // capacity TargetCandidateLimit

    float _timer = 0;  // seconds since the last shot
    float _laserSequenceRemaining = 0;
    engine::Vector3 _laserLockedAimDirection;
    float _supportTargetDecisionRemaining = 0;
    engine::Vector3 _velocity;
    engine::Vector3 _recoil;
    std::weak_ptr<TargetModel> _stickyTarget;  // kept between frames, when the field may have let it go
    engine::Vector3 _straightHitPoint;

    // Scratch, allocated once and reused by every shot; nothing holds on to them after a call.
    std::vector<TargetModel*> _missileSplashTargets;
    TargetModel* _projectilePathExcluded[1] = {};
    std::vector<TargetModel*> _pierceVisualExcluded;  // max(1, expected hits)
    std::vector<TargetModel*> _ricochetTargets;       // max(1, expected hits)
    // Made once: every copy shares the one query.
    ProjectilePathHitResolver _pathHitResolver;
};

}  // namespace quorbit
