// The laser: a beam three formation columns wide, its length, the aim held while its sequence plays, and
// the closing beam of an empty lane.

#include <algorithm>

#include "actors/CompanionModel.h"
#include "presentation/ThemeDatabase.h"
#include "projectiles/WeaponShotVisualGeometry.h"
#include "world/camera/GameplayCamera.h"
#include "world/camera/StageCameraView.h"
#include "world/combat/CombatCellTargetRegistry.h"
#include "world/combat/CombatTuning.h"
#include "world/combat/CombatViewportScale.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector3;

constexpr float ColumnProbeStep = 0.2f;
constexpr float ColumnProbeWidth = 0.08f;
constexpr float ColumnOffsetPadding = 0.05f;

}  // namespace

// Fills both widths from the first source that applies: the target's own cells, the weapon's
// radius, the formation columns at the origin's x, and last a probe of the field. The two
// cell-based sources set both outputs themselves; the others yield only a half width, from which
// the last two lines derive the pair.
void CompanionModel::ResolveLaserThreeColumnGeometry(const TargetModel* target, Vector3 origin, Vector3 direction,
                                                     float& damageHalfWidth, float& visualFullWidth) {
    if (CombatCellTargetRegistry::TryThreeColumnGeometry(target, damageHalfWidth, visualFullWidth)) return;
    float halfWidth = _radius;
    if (halfWidth <= 0) {
        if (FormationCellGeometry::TryResolveThreeColumns(origin.x, damageHalfWidth, visualFullWidth)) return;
        halfWidth = ResolveLaserThreeColumnHalfWidthFallback(origin, direction);
    }
    damageHalfWidth = halfWidth;
    // The drawn beam is wider than the damaging one by one scaled target size: a half width of 1
    // and a scaled size of 0.6 give 2.6.
    visualFullWidth = 2 * halfWidth + CombatViewportScale::Apply(StageFieldTuning::DiagonalTargetSize());
}

float CompanionModel::ResolveLaserThreeColumnHalfWidthFallback(Vector3 origin, Vector3 direction) {
    if (_field == nullptr) return CombatViewportScale::Apply(CombatTuning::LaserThreeCellHalfWidth());
    const Vector3 forward = direction.SqrMagnitude() > 0.0001f ? direction.Normalized() : Vector3::Up();
    // The side vectors are forward turned a quarter turn each way, (-1, 0, 0) and (1, 0, 0) for an
    // upward beam. The beam is symmetrical, so the farther of the two columns sets its half width:
    // 0.9 on one side and 1.1 on the other give 1.15 with the padding. A side with no column
    // returns 0 and so does not count.
    const float offset = std::max(FindNearestLaserColumnOffset(origin, forward, {-forward.y, forward.x, 0}),
                                  FindNearestLaserColumnOffset(origin, forward, {forward.y, -forward.x, 0}));
    return offset > 0 ? offset + ColumnOffsetPadding : CombatTuning::LaserThreeCellHalfWidth();
}

// Sends thin probes parallel to the beam, each a step farther to the side, until one meets a
// target. The caller must have ruled out a null _field, and side must be a unit vector at right
// angles to forward.
float CompanionModel::FindNearestLaserColumnOffset(Vector3 origin, Vector3 forward, Vector3 side) {
    // Starting at 0.7 of a target's size keeps the column straight ahead from being taken for a
    // neighbour.
    const float minOffset = StageFieldTuning::DiagonalTargetSize() * 0.7f;
    float maxOffset =
        std::max(2 * CombatTuning::LaserThreeCellHalfWidth(), 0.5f * StageFieldTuning::AirShooterSpawnAreaWorldWidth());
    if (const engine::Camera* camera = GameplayCamera::Main()) {
        maxOffset = std::max(maxOffset, 0.95f * StageCameraView::HalfExtents(camera, origin.z).x);
    }
    if (minOffset > maxOffset) return 0;
    // Stepped by count, so the last probe does not drift past the bound.
    for (int step = 0;; ++step) {
        const float offset = minOffset + static_cast<float>(step) * ColumnProbeStep;
        // With bounds of 0.7 and 1.2 the probes run at 0.7, 0.9 and 1.1; the next, at 1.3, ends
        // the search with 0.
        if (offset > maxOffset) return 0;
        TargetModel* hit = nullptr;
        Vector3 point;
        if (!_field->TryFirstHitUnlimited(origin + side * offset, forward, ColumnProbeWidth, {}, hit, point)) continue;
        // The result is the offset of the target's aim position, not of the probe: a probe at 0.9
        // that clips a target centred at 1.1 returns 1.1. A target centred nearer than the minimum
        // belongs to the beam's own column, so probing goes on.
        const float hitOffset = Vector3::Dot(hit->AimPosition() - origin, side);
        if (hitOffset >= minOffset) return hitOffset;
    }
}

float CompanionModel::LaserLengthTo(float targetDistance) const {
    if (_straightShooterMode) return std::max(StageFieldTuning::AirShooterLineVisualFallback(), targetDistance);
    return CombatTuning::PierceLength(_range, targetDistance, _expectedHits);
}

void CompanionModel::BeginLaserSequenceLock() {
    if (_type != WeaponType::Laser) return;
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    const WeaponLaserTiming timing = tuning != nullptr ? tuning->LaserTiming() : WeaponLaserTiming::Default();
    _laserSequenceRemaining = timing.TotalDuration();
    // The aim comes from the last stored fire points, so these must be set for the current shot
    // before the lock begins. Points that nearly coincide give no direction, and the lock then
    // points up.
    const Vector3 aim = DebugFireTarget - DebugFireOrigin;
    _laserLockedAimDirection = aim.SqrMagnitude() > 0.0001f ? aim.Normalized() : Vector3::Up();
    HasDebugTarget = true;
    HasAttackAim = true;
    // This is a point one unit along the locked aim, not the target's position, so the aim no
    // longer depends on where the target goes.
    DebugTargetPosition = Position + _laserLockedAimDirection;
}

void CompanionModel::ShootStraightClosingBeam() {
    const Vector3 origin = Position + WeaponShotVisualGeometry::ActorOriginLocalOffset;
    const float length = StageFieldTuning::AirShooterLineVisualFallback();
    const Vector3 end = origin + Vector3::Up() * length;
    if (_type != WeaponType::Laser) {
        // Other types carry no beam damage and ask for path hits instead, so whatever enters the
        // lane is hit by the path query.
        Shoot(end, nullptr, {}, length, true, BigNumber::Zero, 0, 0, nullptr);
        return;
    }
    float halfWidth = 0;
    float visualWidth = 0;
    ResolveLaserThreeColumnGeometry(nullptr, origin, Vector3::Up(), halfWidth, visualWidth);
    // The laser does the reverse: it passes its power and widths as a beam and turns path hits
    // off, so the two ways of dealing damage do not overlap.
    Shoot(end, nullptr, {}, length, false, AttackPowerValue(), halfWidth, visualWidth, nullptr);
}

}  // namespace quorbit
