// How a model moves each tick: the player's weapon sits on the player; a companion cat wanders around its
// home spot, recovers from recoil, may chase a target out of range within a leash, and keeps clear of the
// player and the other cats. In straight mode the cats hold a wobbling line and slide under their target.

#include <algorithm>
#include <cmath>

#include "actors/CompanionModel.h"
#include "actors/CompanionTargetCoordinator.h"
#include "engine/math/Mathf.h"
#include "engine/math/PerlinNoise.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using engine::Vector3;

// Below this squared length a base offset is none: the player's own weapon.
constexpr float NoOffsetSqr = 0.0001f;
constexpr float WobbleRate = 2.25f;
constexpr float WobbleYRate = 0.86f;
// A straight-mode cat under a target in the player's column drops this far, less as it moves aside.
constexpr float LaneDrop = 0.6f;
constexpr float LaneDropWidth = 0.9f;
// Below this squared distance to its target a chase heads up.
constexpr float ChaseDirectionMinSqr = 0.0001f;
constexpr float HomeSideThreshold = -0.01f;
constexpr float MinimumLeash = 0.01f;
constexpr float MinimumFormationMoveSpeed = 0.01f;

}  // namespace

void CompanionModel::Move(float dt, float time, TargetModel* target) {
    const Vector3 anchor = AnchorPosition();
    if (_straightShooterMode) {
        MoveShooterFormation(dt, time, anchor, target);
        return;
    }
    if (!IsCompanion()) {
        Position = anchor + _baseOffset;
        _velocity = Vector3::Zero();
        return;
    }
    RecoverRecoil(dt);
    const Vector3 wander = WanderOffset(time);
    Vector3 desired = anchor + _baseOffset + wander + _recoil;
    float maxSpeed = FormationMoveSpeedForContent();
    float smoothTime = FormationSmoothTime;
    float leash = CombatTuning::CompanionFormationAnchorRange;
    if (target != nullptr && _allowTargetChase && !target->IsBroken() && !IsInRange(target) &&
        CanChaseWithinFormationLeash(anchor, target)) {
        desired = ChasePosition(anchor, target->AimPosition(), wander) + _recoil;
        smoothTime = ChaseSmoothTime;
        leash = CombatTuning::CompanionChaseAnchorRange;
        if (!_omnidirectionalTargetingMode) maxSpeed = ChaseMoveSpeed;
    }
    if (_targetCoordinator != nullptr) desired = _targetCoordinator->Separate(*this, desired, anchor);
    MoveToDesiredPosition(ClampToAnchor(anchor, desired, leash), smoothTime, maxSpeed, dt);
}

void CompanionModel::RecoverRecoil(float dt) {
    _recoil = _recoil * (1 - engine::Mathf::Clamp01(dt * RecoilReturnSpeed));
}

void CompanionModel::MoveShooterFormation(float dt, float time, Vector3 anchor, TargetModel* target) {
    RecoverRecoil(dt);
    if (_baseOffset.SqrMagnitude() <= NoOffsetSqr) {
        Position = anchor;
        _velocity = Vector3::Zero();
        return;
    }
    const float t = time * WobbleRate + _phase;
    Vector3 desired = anchor + _baseOffset + _recoil;
    desired.x += StageFieldTuning::AirShooterFormationWobbleX() * std::sin(t);
    desired.y += StageFieldTuning::AirShooterFormationWobbleY() * std::cos(WobbleYRate * t);
    float maxSpeed = _omnidirectionalTargetingMode ? FormationMoveSpeedForContent() : FormationMoveSpeed;
    float smoothTime = FormationSmoothTime;
    const bool liveTarget = target != nullptr && !target->IsBroken();
    if (_allowTargetChase && liveTarget && IsCompanion()) {
        // Under the target, without the x wobble and recoil.
        desired.x = target->AimPosition().x;
        if (!_unlimitedStraightTargetChase) {
            const float reach = CompanionEngageRange();
            desired.x = std::clamp(desired.x, anchor.x - reach, anchor.x + reach);
        }
        desired.y -= LaneDrop * (1 - std::min(1.f, std::fabs(desired.x - anchor.x) / LaneDropWidth));
        if (!_omnidirectionalTargetingMode) maxSpeed = ChaseMoveSpeed;
        smoothTime = ChaseSmoothTime;
    }
    // A cat chasing without limit lines up under its target, whoever else is there.
    const bool unlimitedChase = liveTarget && _unlimitedStraightTargetChase;
    if (!unlimitedChase && IsCompanion() && _targetCoordinator != nullptr) {
        desired = _targetCoordinator->Separate(*this, desired, anchor);
    }
    MoveToDesiredPosition(desired, smoothTime, maxSpeed, dt);
}

Vector3 CompanionModel::WanderOffset(float time) const {
    using engine::Mathf::PerlinNoise;
    const float t = _phase + time;
    const float x = (PerlinNoise(t * WanderSpeed, _phase) - 0.5f) * WanderX + 0.25f * std::sin(1.37f * t);
    const float y = 0.18f * std::cos(1.11f * t + _phase) + (PerlinNoise(_phase, t * WanderSpeed) - 0.5f) * WanderY;
    return {x, y, 0};
}

float CompanionModel::FormationMoveSpeedForContent() const {
    if (!_omnidirectionalTargetingMode || !_formationMoveSpeed) return FormationMoveSpeed;
    return std::max(MinimumFormationMoveSpeed, _formationMoveSpeed());
}

bool CompanionModel::CanChaseWithinFormationLeash(Vector3 anchor, const TargetModel* target) const {
    if (!_omnidirectionalTargetingMode || !_cellAttackRangeMode) return true;
    if (!IsAlive(target)) return false;
    float cellWidth = 0;
    float cellHeight = 0;
    const float cellSide = FormationCellGeometry::TryResolveCellSize(cellWidth, cellHeight)
                               ? std::max(cellWidth, cellHeight)
                               : CombatTuning::TargetLaneStep;
    const float leash = cellSide * CombatTuning::ContentCombatRangeCells + CombatTuning::CompanionChaseAnchorRange;
    return (target->AimPosition() - anchor).SqrMagnitude() <= leash * leash;
}

Vector3 CompanionModel::ChasePosition(Vector3 anchor, Vector3 targetPosition, Vector3 wander) const {
    const Vector3 toTarget = targetPosition - anchor;
    const Vector3 direction = toTarget.SqrMagnitude() <= ChaseDirectionMinSqr ? Vector3::Up() : toTarget.Normalized();
    // Clockwise of the chase: to the right of a target straight ahead, for a cat whose home is on the right.
    const Vector3 side{direction.y, -direction.x, 0};
    const float homeSide = _baseOffset.x < HomeSideThreshold ? -1.f : 1.f;
    return targetPosition - direction * ChaseBackDistance + side * (homeSide * ChaseSideDistance) +
           wander * ChaseWanderScale;
}

Vector3 CompanionModel::ClampToAnchor(Vector3 anchor, Vector3 desired, float range) {
    range = std::max(MinimumLeash, range);
    const Vector3 offset = desired - anchor;
    if (offset.SqrMagnitude() <= range * range) return desired;
    return anchor + offset.Normalized() * range;
}

void CompanionModel::MoveToDesiredPosition(Vector3 desired, float smoothTime, float maxSpeed, float dt) {
    if (_omnidirectionalTargetingMode && _formationMoveSpeed) {
        // Keep pace with the player, who moves freely in this mode.
        const float step = std::max(0.f, dt) * maxSpeed;
        const Vector3 toDesired = desired - Position;
        const float distance = toDesired.Magnitude();
        Position = distance > step ? Position + toDesired / distance * step : desired;
        _velocity = Vector3::Zero();
        return;
    }
    Position = engine::Mathf::SmoothDamp(Position, desired, _velocity, smoothTime, maxSpeed, dt);
}

}  // namespace quorbit
