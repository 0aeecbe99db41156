// The ricochet: legs that hop from target to target, or from cell to cell of a multi-cell target, and
// the player's ricochet up an empty lane.

#include <algorithm>

#include "actors/CompanionModel.h"
#include "actors/ShotArrayPool.h"
#include "world/combat/CombatDamage.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector3;

// The further bounce points after a leg hit target at impactPoint; the first cell of the chain is where
// the visual already is.
std::vector<Vector3> BuildRicochetContinuation(IMultiCellTargetField& multiCell, const TargetModel& target,
                                               Vector3 impactPoint, int remainingHits) {
    if (target.IsBroken() || remainingHits <= 0) return {};
    // One slot more than the hits left, because the chain begins with the cell just hit. With
    // remainingHits 3 four points are rented; if the field fills 3 of them, count becomes min(3,
    // 2) = 2 and the points at index 1 and 2 are returned.
    ShotArrayPool::Lease points = ShotArrayPool::Rent(remainingHits + 1);
    const int found = multiCell.BuildRicochetCellChain(&target, impactPoint, points.Points(), remainingHits + 1);
    // The inner max keeps an empty chain at zero; a count of -1 would put the end of the range
    // before its start.
    const int count = std::min(remainingHits, std::max(0, found - 1));
    return {points.Points().begin() + 1, points.Points().begin() + 1 + count};
}

// Passes the damage on unrolled, whereas the single-target paths call CombatDamage::Roll before
// Damage.
void DamageCell(IMultiCellTargetField& multiCell, const TargetModel* target, Vector3 point, const BigNumber& damage) {
    multiCell.DamageCells(target, point, damage, WeaponType::ThreeAttack, 0, 1, 1, 1);
}

}  // namespace

// A multi-cell field needs just the first cell here, since later legs are asked for as the shot
// lands. Without one the whole chain of targets is settled before firing.
void CompanionModel::AttackRicochet(TargetModel* first) {
    if (IMultiCellTargetField* multiCell = MultiCellField()) {
        Vector3 cell[1];
        if (multiCell->BuildRicochetCellChain(first, Position, cell, 1) <= 0) return;
        // The further bounces come from the payload's continuation while the visual plays.
        TargetModel* const legTargets[] = {first};
        // Both arrays live on this stack frame and go in as spans, so they can be relied on only
        // until this call returns.
        ShootRicochet(cell, legTargets, AttackPowerValue(), first, multiCell);
        return;
    }
    const std::span<TargetModel* const> chain = BuildRicochetTargets(first);
    if (chain.empty()) return;
    ShotArrayPool::Lease points = ShotArrayPool::Rent(static_cast<int>(chain.size()));
    // Point i belongs to target i; ShootRicochet relies on this when it damages by index.
    for (std::size_t i = 0; i < chain.size(); ++i) points.Points()[i] = chain[i]->AimPosition();
    ShootRicochet(points.Points(), chain, AttackPowerValue(), first, nullptr);
}

// Walks greedily from each target to the nearest one not yet taken, until the array is full, there
// is no field or no live target is found. The result is a view of _ricochetTargets, so the next
// call overwrites it.
std::span<TargetModel* const> CompanionModel::BuildRicochetTargets(TargetModel* first) {
    if (!IsAlive(first)) return {};
    std::size_t count = 0;
    for (TargetModel* current = first; IsAlive(current);) {
        _ricochetTargets[count++] = current;
        if (count == _ricochetTargets.size() || _field == nullptr) break;
        // The exclusions include current itself, which would otherwise be its own nearest. After A
        // and B, count is 2 and the walk can't bounce back to A.
        current = _field->Nearest(current->AimPosition(), std::span(_ricochetTargets).first(count), 0);
    }
    return std::span(_ricochetTargets).first(count);
}

// Picks one leg while the shot is under way. It excludes just the previous target, so unlike the
// prepared chain it may return to an earlier one.
TargetModel* CompanionModel::FindRicochetRetarget(TargetModel* previous) {
    if (!IsAlive(previous) || _field == nullptr) return nullptr;
    _projectilePathExcluded[0] = previous;
    return _field->Nearest(previous->AimPosition(), _projectilePathExcluded, 0);
}

// Without a multi-cell field, damageTargets must have an entry for each point.
void CompanionModel::ShootRicochet(std::span<const Vector3> points, std::span<TargetModel* const> damageTargets,
                                   const BigNumber& damage, TargetModel* liveTarget, IMultiCellTargetField* multiCell) {
    if (points.empty()) return;
    AddRecoil(points[0], Position);

    // With no listener no visual will land to deliver the damage, so it is dealt at once.
    if (Fired.Empty()) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (multiCell != nullptr) {
                DamageCell(*multiCell, liveTarget, points[i], damage);
            } else if (IsAlive(damageTargets[i])) {
                damageTargets[i]->Damage(CombatDamage::Roll(damage));
            }
        }
        return;
    }

    ShotVisual shot = NewRicochetShotVisual(points, damage, liveTarget, multiCell);
    shot.chainDamageTargets = damageTargets;
    Fired.Raise(shot);
}

void CompanionModel::ShootStraightRicochetMiss() {
    if (Fired.Empty()) return;
    // Rented for the expected hits, though only the first point is filled. With _expectedHits 4
    // the builder sets chainCount to 4, which is then lowered to 1 so that the unfilled points
    // don't count as legs.
    ShotArrayPool::Lease chain = ShotArrayPool::Rent(std::max(1, _expectedHits));
    chain.Points()[0] = Position + Vector3::Up() * StageFieldTuning::AirShooterLineVisualFallback();
    AddRecoil(chain.Points()[0], Position);
    ShotVisual shot = NewRicochetShotVisual(chain.Points(), AttackPowerValue(), nullptr, MultiCellField());
    shot.chainCount = 1;
    Fired.Raise(shot);
}

ShotVisual CompanionModel::NewRicochetShotVisual(std::span<const Vector3> points, const BigNumber& damage,
                                                 TargetModel* liveTarget, IMultiCellTargetField* multiCell) {
    ShotVisual shot = NewShotVisual(Position, points[0], liveTarget);
    shot.radius = _radius;
    shot.chainTargets = points;
    shot.chainCount = static_cast<int>(points.size());
    shot.chainDamage = damage;
    // Captures this, so the companion must outlive the use of the callback.
    shot.retarget = [this](TargetModel* previous) { return FindRicochetRetarget(previous); };
    shot.pathHitResolver = PathHitResolverCallback();
    // The damage is copied when the shot is made and rolled anew for each hit, so later changes in
    // attack power don't reach a shot in flight.
    shot.targetImpact = [damage](TargetModel& hit) {
        if (!hit.IsBroken()) hit.Damage(CombatDamage::Roll(damage));
    };
    if (multiCell != nullptr) {
        // A leg of the shot's own target damages it wherever the visual lands; a miss up the lane damages
        // what it hit.
        shot.indexedTargetImpact = [multiCell, kept = KeepAlive(liveTarget), damage](int, TargetModel& hit,
                                                                                     Vector3 point) {
            if (!hit.IsBroken()) DamageCell(*multiCell, kept != nullptr ? kept.get() : &hit, point, damage);
        };
        // Holds the field by plain pointer, so the field must live as long as the callback may
        // run.
        shot.ricochetContinuation = [multiCell](TargetModel& hit, Vector3 point, int remainingHits) {
            return BuildRicochetContinuation(*multiCell, hit, point, remainingHits);
        };
    }
    return shot;
}

}  // namespace quorbit
