/*
 * Applies damage to a target and keeps its logical position, aim and sweep start in step. Damage
 * lowers hp_ or stores what is too small in pendingDamage_, then raises Damaged and, at zero,
 * Broken. Each position change advances the shared geometry revision.
 */
#include "world/targets/TargetModel.h"

#include <algorithm>
#include <utility>

#include "core/simulator/SimulatorRuntime.h"

namespace quorbit {

// hp_ copies maxHp_ and combatHitRadius_ copies hitRadius_, so the class must keep declaring the
// sources first.
TargetModel::TargetModel(BigNumber hp, engine::Vector3 position, BigNumber reward, std::string rewardId,
                         float hitRadius, int index, bool isBoss)
    : maxHp_(hp.IsZero() ? BigNumber::One : hp),
      hp_(maxHp_),
      position_(position),
      visualPosition_(position),
      reward_(reward),
      rewardId_(std::move(rewardId)),
      hitRadius_(std::max(hitRadius, 0.0f)),
      combatHitRadius_(hitRadius_),
      index_(index),
      isBoss_(isBoss) {}

void TargetModel::Damage(const BigNumber& amount, DamageTextKind kind) {
    if (IsBroken() || amount.IsZero()) return;
    const BigNumber counted = usesFixedOneDamage_ ? BigNumber::One : amount;
    const BigNumber total = pendingDamage_ + counted;
    if (total >= hp_) {
        hp_ = BigNumber::Zero;
        // Damage beyond the remaining hit points is dropped.
        pendingDamage_ = BigNumber::Zero;
    } else if (const BigNumber next = hp_ - total; next < hp_) {
        hp_ = next;
        pendingDamage_ = BigNumber::Zero;
    } else {
        // Below the precision of Hp's mantissa: keep it until the sum is large enough to show.
        pendingDamage_ = total;
    }
    Damaged.Raise(*this, counted, kind);
    // Tested after the Damaged handlers, so one that restores hit points prevents the break.
    if (!IsBroken()) return;
    if (SimulatorRuntime::Active() && SimulatorRuntime::InfiniteMode()) {
        hp_ = maxHp_;
        return;
    }
    Broken.Raise(*this);
}

void TargetModel::SetPosition(engine::Vector3 position) {
    CombatGeometryRevision::Advance();
    position_ = position;
    // Without this, a jump would be hit along its whole path.
    hasCollisionSweep_ = false;
    if (!hasVisualPosition_) visualPosition_ = position;
}

void TargetModel::SetVisualPosition(engine::Vector3 position) {
    CombatGeometryRevision::Advance();
    visualPosition_ = {position.x, position.y, position_.z};
    hasVisualPosition_ = true;
}

void TargetModel::ClearVisualPosition() {
    CombatGeometryRevision::Advance();
    hasVisualPosition_ = false;
    visualPosition_ = position_;
}

void TargetModel::MoveWithCollisionSweep(engine::Vector3 delta) {
    CombatGeometryRevision::Advance();
    // Read before position_ moves, since the aim may be position_ itself. Logical y 0, visual y 1
    // and a delta of 2 give a sweep from 1 to 3 and a logical y of 2.
    collisionPreviousPosition_ = AimPosition();
    visualPosition_ = collisionPreviousPosition_ + delta;
    position_ += delta;
    hasVisualPosition_ = true;
    hasCollisionSweep_ = true;
}

}  // namespace quorbit
