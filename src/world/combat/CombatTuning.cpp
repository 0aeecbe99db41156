/*
 * Turns weapon and target data into world lengths and range tests. Most rules are pure arithmetic
 * on formation steps of TargetLaneStep, with floors that keep lengths usable when the input is
 * zero or negative. Cell-based radii are computed from the stage field tuning on each call, and
 * the pierce and ricochet lengths also pass through the viewport scale, so their results can
 * change while the weapon stays the same.
 */
#include "world/combat/CombatTuning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "progression/Weapon.h"
#include "world/combat/CombatViewportScale.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

constexpr float kSqrt2 = 1.4142135f;

// The diagonal of a square cell whose side is 1.45 target sizes.
float CellDiagonal() { return StageFieldTuning::DiagonalTargetSize() * 1.45f * kSqrt2; }

// The monster radius is 0.8 * 0.5 = 0.4, so with the padding a length of 2 becomes 1.65.
float LessMonsterPlusPadding(float length) {
    return std::max(CombatTuning::MinAttackRange,
                    length - CombatTuning::MonsterHitRadius() + CombatTuning::FormationCellEffectPadding);
}

}  // namespace

float CombatTuning::DesignRangeToWorld(float designRange) {
    const float t = engine::Mathf::Clamp01((std::max(designRange, DesignRangeMin) - DesignRangeMin) /
                                           (DesignRangeMax - DesignRangeMin));
    // Linear between the two ends: design range 3 gives t = 0.25, 5.875 steps and 7.05 world
    // units.
    const float steps = CloseRangeTargetSteps + t * (FullRangeTargetSteps - CloseRangeTargetSteps);
    return std::max(steps * TargetLaneStep, MinAttackRange);
}

float CombatTuning::StandRange(std::span<const WeaponInstance> equipped, float fallback) {
    return equipped.empty() ? fallback : StandRange(equipped.front(), true, fallback);
}

float CombatTuning::StandRange(const WeaponInstance& weapon, bool hasWeapon, float fallback) {
    return hasWeapon ? std::max(AttackRange(weapon), MinAttackRange) : fallback;
}

float CombatTuning::TargetHitRadius(engine::Vector2 visualSize) {
    return std::max(std::max(visualSize.x, visualSize.y) * TargetHitRadiusScale, 0.05f);
}

float CombatTuning::SearchRange(float range) { return std::max(range, MinAttackRange); }

bool CombatTuning::InAttackRange(engine::Vector3 origin, const TargetModel* target, float range) {
    return target != nullptr && InAttackRange(origin, target->AimPosition(), range, target->CombatHitRadius());
}

bool CombatTuning::InAttackRange(engine::Vector3 origin, engine::Vector3 targetPosition, float range,
                                 float targetRadius) {
    // Both parts are floored before squaring, since a negative reach would turn positive when
    // squared and accept distant targets.
    const float reach = std::max(range, MinAttackRange) + std::max(targetRadius, 0.0f);
    return (targetPosition - origin).SqrMagnitude() <= reach * reach;
}

bool CombatTuning::WithinSearchRange(engine::Vector3 origin, const TargetModel* target, float range) {
    return InAttackRange(origin, target, SearchRange(range));
}

bool CombatTuning::InCellRange(engine::Vector3 origin, const TargetModel* target, float rangeCells) {
    if (target == nullptr) return false;
    float contactRadius = 0;
    FormationCellGeometry::TryResolveContactRadius(target->CombatHitRadius(), contactRadius);
    bool within = false;
    // A false return means no cell answer was available, so the plain distance test below decides
    // instead.
    if (FormationCellGeometry::TryIsWithinCellRange(origin, target->AimPosition(), rangeCells, contactRadius, within))
        return within;
    return InAttackRange(origin, target, std::max(rangeCells * TargetLaneStep, MinAttackRange));
}

bool CombatTuning::InCellAttackRange(engine::Vector3 origin, const TargetModel* target, float worldRange) {
    // A world range of 6 becomes 5 cells; should InCellRange fall back to distance, it multiplies
    // by the same step and gets 6 again.
    return InCellRange(origin, target, std::max(worldRange, MinAttackRange) / TargetLaneStep);
}

float CombatTuning::LineWidth(WeaponType type) {
    switch (type) {
        case WeaponType::Spread:
            return 0.34f;
        case WeaponType::Pierce:
        case WeaponType::ThreeAttack:
            return 0.5f;
        case WeaponType::Laser:
            return LaserThreeCellHalfWidth();
        default:
            return 0.35f;
    }
}

float CombatTuning::AreaRadius(const WeaponInstance& weapon) {
    if (weapon.Type != WeaponType::Explode && weapon.Type != WeaponType::Missile && weapon.Type != WeaponType::Laser)
        return 0;
    const float explodeRadius = weapon.ExplodeRadius();
    // A row's own radius wins for all three types; the laser check has to follow it, or a laser
    // with a radius would lose it.
    if (explodeRadius > 0) return std::max(explodeRadius, MinAttackRange);
    if (weapon.Type == WeaponType::Laser) return 0;
    return AreaRadiusForExpectedHits(Weapon::ExpectedHitsOf(weapon.Grade, weapon.Type));
}

float CombatTuning::AreaRadiusForExpectedHits(int expectedHits) {
    const int n = std::max(expectedHits, 1);
    // The block is as square as possible. For 5 hits: 3 columns and 2 rows, 2.4 across and 1.2
    // along between the outer centres, half the diagonal about 1.34, plus 0.45 gives about 1.79.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + columns - 1) / columns;
    const float across = static_cast<float>(columns - 1) * TargetLaneStep;
    const float along = static_cast<float>(rows - 1) * TargetLaneStep;
    const float block = std::max(std::sqrt(across * across + along * along) * 0.5f + 0.45f, 0.45f);
    return std::max(block, AdjacentFormationCellEffectRadius());
}

float CombatTuning::PierceOverpenetrationLength(int expectedHits) {
    // One and two expected hits both count as one step, 1.65 before scaling; three give 2.85.
    return CombatViewportScale::Apply(static_cast<float>(std::max(expectedHits - 1, 1)) * TargetLaneStep + 0.45f);
}

float CombatTuning::PierceLength(float range, float targetDistance, int expectedHits) {
    // The shot keeps its full range against a near target and grows for a far one: range 8.7,
    // distance 8 and 3 hits at scale 1 give 8 + 2.85 = 10.85.
    return std::max(std::max(range, MinAttackRange),
                    std::max(targetDistance, 0.0f) + PierceOverpenetrationLength(expectedHits));
}

float CombatTuning::RicochetChainRange(float attackRange) {
    // At scale 1 the limits are 1.68 and 2.88: an attack range of 5.4 gives 2.43, while 8.7 gives
    // 3.915 and is cut to 2.88.
    const float hop = std::clamp(std::max(attackRange, MinAttackRange) * RicochetChainRangeScale,
                                 CombatViewportScale::Apply(RicochetChainMinSteps * TargetLaneStep),
                                 CombatViewportScale::Apply(RicochetChainMaxSteps * TargetLaneStep));
    // Applied after the clamp, so wide cell spacing can lift the hop above the upper limit.
    return std::max(hop, CombatViewportScale::Apply(RicochetAdjacentCellRadius()));
}

float CombatTuning::LaserCellHorizontalStep() {
    return std::max(StageFieldTuning::AirShooterTargetColumnSpacing(), StageFieldTuning::DiagonalTargetSize() * 1.45f);
}

float CombatTuning::LaserThreeCellHalfWidth() {
    // One column step plus half a target reaches from the beam's centre to the outer edge of a
    // target in the next column.
    return StageFieldTuning::DiagonalTargetSize() * 0.5f + LaserCellHorizontalStep();
}

float CombatTuning::AdjacentFormationCellEffectRadius() { return LessMonsterPlusPadding(CellDiagonal()); }

float CombatTuning::RicochetAdjacentCellRadius() {
    const float columns = StageFieldTuning::AirShooterTargetColumnSpacing();
    const float rows = StageFieldTuning::AirShooterTargetRowSpacing();
    // Takes the longer of the cell diagonal and the diagonal of the real spacing, so stretched
    // columns or rows still count as adjacent.
    return LessMonsterPlusPadding(std::max(CellDiagonal(), std::sqrt(columns * columns + rows * rows)));
}

float CombatTuning::AirShooterTargetLateralDistance(engine::Vector3 origin, const TargetModel* target) {
    if (target == nullptr) return std::numeric_limits<float>::max();
    // Only x matters. With a line width of 0.5 and a hit radius of 0.4, a target 2 to the side is
    // 1.1 away.
    return std::max(0.0f, std::fabs(target->AimPosition().x - origin.x) -
                              (StageFieldTuning::AirShooterLineWidth() + target->CombatHitRadius()));
}

float CombatTuning::AirShooterTargetForwardDistance(engine::Vector3 origin, const TargetModel* target) {
    if (target == nullptr) return std::numeric_limits<float>::max();
    // A result of 0 covers targets level with the origin as well as those behind it.
    return std::max(0.0f, target->AimPosition().y - origin.y);
}

}  // namespace quorbit
