// What a shot's hit does: the path-hit query, the damage per weapon type, the area radii, the missile's
// splash and retarget, the immediate pierce and the pierce lengths. Every damage callback ignores a target
// that is absent or already broken, so a visual that lands late never damages a broken target.

#include <algorithm>
#include <limits>

#include "actors/CompanionModel.h"
#include "world/combat/CombatCellTargetRegistry.h"
#include "world/combat/CombatDamage.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector3;

// With an attack power of 100, the struck target's damage roll starts from 180 and that of each
// splash target from 40. On a multi-cell field both factors go to DamageCells instead.
constexpr double MissilePrimaryMultiplier = 1.8;
constexpr double MissileSplashMultiplier = 0.4;
constexpr float StraightPierceWidthScale = 1.85f;

// Only the success of the lookup matters here; the size itself is dropped. Callers use the answer
// to choose between a search counted in cells and one by world radius.
bool HasCellSize() {
    float width = 0;
    float height = 0;
    return FormationCellGeometry::TryResolveCellSize(width, height);
}

}  // namespace

bool CompanionModel::TryProjectilePathHit(Vector3 from, Vector3 to, float projectileRadius, TargetModel* excluded,
                                          TargetModel*& target, Vector3& point) {
    const float length = Vector3::Distance(to, from);
    // Equal end points would divide by zero, so the direction becomes zero; the call below then
    // rejects the zero length anyway.
    return TryProjectilePathHitAlong(from, length > 0 ? (to - from) / length : Vector3::Zero(), length,
                                     projectileRadius, excluded, target, point);
}

bool CompanionModel::TryProjectilePathHitAlong(Vector3 from, Vector3 dir, float length, float projectileRadius,
                                               TargetModel* excluded, TargetModel*& target, Vector3& point) {
    target = nullptr;
    // Both outputs are set before the early return, so a rejected query leaves no target and the
    // start point rather than stale values.
    point = from;
    if (length <= 0.0001f || _field == nullptr) return false;
    // Piercing and ricochet shots move on from the target they hit; the others may hit it again.
    const bool skipsExcluded = _type == WeaponType::Pierce || _type == WeaponType::ThreeAttack;
    // This one-slot scratch array is shared with FindMissileRetarget, so each query writes it
    // afresh, with null when nothing is to be skipped.
    _projectilePathExcluded[0] = skipsExcluded ? excluded : nullptr;
    return _field->TryFirstHit(from, dir, length, std::max(0.0f, projectileRadius), _projectilePathExcluded, target,
                               point);
}

void CompanionModel::ApplyProjectilePathDamage(TargetModel* target) {
    if (!IsAlive(target)) return;
    ApplyProjectilePathDamageAt(target, target->AimPosition());
}

void CompanionModel::ApplyProjectilePathDamageAt(TargetModel* target, Vector3 impactPosition) {
    if (!IsAlive(target)) return;
    IMultiCellTargetField* multiCell = MultiCellField();
    // An impact within 0.00001 of the world origin counts as not given, and the multi-cell field
    // is asked to resolve an aim point as seen from this model's position.
    if (multiCell != nullptr && impactPosition.SqrMagnitude() < 1e-10f) {
        multiCell->TryResolveAimPoint(target, Position, impactPosition);
    }
    const BigNumber power = AttackPowerValue();
    switch (_type) {
        case WeaponType::Missile:
            ApplyMissileDamage(target, impactPosition);
            return;
        case WeaponType::Explode:
            // The struck target gets no hit of its own here: all damage of an explosion goes
            // through the area call, so without a field nothing is damaged.
            if (_field == nullptr) return;
            if (HasCellSize()) {
                _field->AreaInCellRange(impactPosition, 1, power);
            } else {
                _field->Area(impactPosition, AreaEffectRadius(), power);
            }
            return;
        default:
            if (multiCell != nullptr) {
                multiCell->DamageCells(target, impactPosition, power, _type, 0, 1, 1, 1);
            } else {
                target->Damage(CombatDamage::Roll(power));
            }
            return;
    }
}

void CompanionModel::ApplyMissileDamage(TargetModel* target) {
    if (!IsAlive(target)) return;
    ApplyMissileDamage(target, target->AimPosition());
}

void CompanionModel::ApplyMissileDamage(TargetModel* target, Vector3 impactPosition) {
    if (!IsAlive(target)) return;
    const BigNumber power = AttackPowerValue();
    // The count includes the struck target: 3 expected hits mean one primary hit and up to two
    // splash hits. A count of 0 or less still allows the primary one.
    const int hits = std::max(1, _expectedHits);
    if (IMultiCellTargetField* multiCell = MultiCellField()) {
        // The multi-cell field takes over both the primary and the splash damage, so the return
        // keeps the code below from dealing them a second time.
        multiCell->DamageCells(target, impactPosition, power, WeaponType::Missile, 1, hits,
                               static_cast<float>(MissilePrimaryMultiplier), static_cast<float>(MissileSplashMultiplier));
        return;
    }
    target->Damage(CombatDamage::Roll(power * MissilePrimaryMultiplier));
    _missileSplashTargets.clear();
    // The list serves both as the exclusion list of the search and as the hit counter. Starting it
    // with the struck target keeps the splash off that target; with hits at 3 the loop then adds
    // two more, and with hits at 1 it does not run.
    _missileSplashTargets.push_back(target);
    if (_field == nullptr) return;
    const bool byCells = HasCellSize();
    const float radius = byCells ? 0 : AreaEffectRadius();
    const BigNumber splash = power * MissileSplashMultiplier;
    while (static_cast<int>(_missileSplashTargets.size()) < hits) {
        // Each search starts from the impact, not from the target found last, so the splash stays
        // around one point instead of chaining outwards. Finding none ends the missile early, with
        // the remaining hits unused.
        TargetModel* next = byCells ? _field->NearestInCellRange(impactPosition, _missileSplashTargets, 1)
                                    : _field->Nearest(impactPosition, _missileSplashTargets, radius);
        if (next == nullptr) return;
        _missileSplashTargets.push_back(next);
        next->Damage(CombatDamage::Roll(splash));
    }
}

TargetModel* CompanionModel::FindMissileRetarget(TargetModel* previous) {
    if (_field == nullptr) return nullptr;
    // Only null is checked, not whether the target is broken, because a missile may look for a new
    // target just after its old one broke. Without a previous target the search starts at this
    // model and excludes nothing.
    const Vector3 from = previous != nullptr ? previous->AimPosition() : Position;
    _projectilePathExcluded[0] = previous;
    return _field->Nearest(from, _projectilePathExcluded, CombatTuning::AdjacentFormationCellEffectRadius());
}

float CompanionModel::AreaEffectRadius() const {
    const bool bursts = _type == WeaponType::Explode || _type == WeaponType::Missile;
    float cellRadius = 0;
    // The sources are tried in order: the formation's cells for Explode and Missile, then the
    // authored radius for those two and Laser, then the weapon's general radius. A Laser authored
    // at 0.05 gets 0.1, while one authored at 0 falls through to _radius.
    if (bursts && FormationCellGeometry::TryResolveAreaEffectRadius(_type, cellRadius)) return cellRadius;
    if ((bursts || _type == WeaponType::Laser) && _authoredAreaRadius > 0) return std::max(0.1f, _authoredAreaRadius);
    return _radius;
}

float CompanionModel::ResolveAreaVisualRadius(const TargetModel* target) const {
    float radius = 0;
    if (CombatCellTargetRegistry::TryAreaVisualRadius(target, _type, radius)) return radius;
    return AreaEffectRadius();
}

float CompanionModel::PierceLineWidth() const {
    // In straight mode the width follows the search width: 0.4 there gives 0.74 here.
    return _straightShooterMode ? StraightLineSearchWidth() * StraightPierceWidthScale : _lineWidth;
}

int CompanionModel::PierceHitLimit() const { return std::max(1, _expectedHits); }

float CompanionModel::StraightLineDamageLength(float targetDistance) const {
    // Infinity leaves the line without an end in straight mode, so targets behind the aimed one
    // can be reached too; otherwise the line stops at the aimed target's distance.
    return _straightShooterMode ? std::numeric_limits<float>::infinity() : targetDistance;
}

float CompanionModel::PierceLengthTo(float targetDistance) const {
    if (_straightShooterMode) return std::max(StageFieldTuning::AirShooterLineVisualFallback(), targetDistance);
    return CombatTuning::PierceLength(_range, targetDistance, PierceHitLimit());
}

float CompanionModel::PierceVisualLength(Vector3 origin, Vector3 direction, float targetDistance) {
    if (!_straightShooterMode || _field == nullptr) return PierceLengthTo(targetDistance);
    // The line ends at the last target the pierce will cross.
    std::fill(_pierceVisualExcluded.begin(), _pierceVisualExcluded.end(), nullptr);
    // The buffer was sized once from the same expected hits; the lower of the two keeps the index
    // below inside it even if one of them changes.
    const int limit = std::min(PierceHitLimit(), static_cast<int>(_pierceVisualExcluded.size()));
    // Any hit stores at least 0.01, so a negative length after the loop can only mean that nothing
    // was met.
    float length = -1;
    for (int i = 0; i < limit; ++i) {
        TargetModel* hit = nullptr;
        Vector3 point;
        if (!_field->TryFirstHitUnlimited(origin, direction, PierceLineWidth(), _pierceVisualExcluded, hit, point)) {
            break;
        }
        // Every query starts from the same origin, so the hit must be excluded before the next
        // pass, or the same target would be found again.
        _pierceVisualExcluded[i] = hit;
        // The projection measures along the line, which needs a unit direction. Each pass
        // overwrites the last: hits at 2, 3.5 and 5 with a limit of 3 give a length of 5.
        length = std::max(0.01f, Vector3::Dot(point - origin, direction));
    }
    return length < 0 ? PierceLengthTo(targetDistance) : length;
}

}  // namespace quorbit
