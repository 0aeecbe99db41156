#pragma once
// One target of a combat field: its hit points, reward, positions, hit radii and formation cell. Every hit
// goes through Damage; others learn of hits and kills from Damaged and Broken. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "world/combat/CombatCellAddress.h"
#include "world/combat/CombatGeometryRevision.h"
#include "world/combat/DamageRoll.h"
#include "world/combat/DamageTextKind.h"

namespace quorbit {

// Made with std::make_shared and held by the field that registers it; work that outlives a frame keeps
// weak_from_this() and finds the target gone once its field lets it go.
class TargetModel : public std::enable_shared_from_this<TargetModel> {
public:
    // Raised for every accepted hit with the amount counted (one for a fixed-one target), also when the hit
    // only accumulated; before Broken on the killing hit.
    engine::Event<TargetModel&, BigNumber, DamageTextKind> Damaged;
    // Raised once, when the hit points reach zero.
    engine::Event<TargetModel&> Broken;

    // Zero hp becomes one; both radii take hitRadius, at least 0. An empty rewardId is none.
    TargetModel(BigNumber hp, engine::Vector3 position, BigNumber reward = {}, std::string rewardId = {},
                float hitRadius = 0, int index = 0, bool isBoss = false);
    TargetModel(const TargetModel&) = delete;
    TargetModel& operator=(const TargetModel&) = delete;

    // Nothing for a broken target or a zero amount. Hits below the precision of Hp accumulate until together
    // they move it. In the simulator's infinite mode a killing hit restores MaxHp instead of breaking.
    void Damage(const BigNumber& amount, DamageTextKind kind = DamageTextKind::Auto);
    void Damage(const DamageRoll& roll) { Damage(roll.Amount, roll.Kind); }

    const BigNumber& MaxHp() const { return maxHp_; }
    void SetMaxHp(const BigNumber& maxHp) { maxHp_ = maxHp; }
    const BigNumber& Hp() const { return hp_; }
    void SetHp(const BigNumber& hp) { hp_ = hp; }
    bool IsBroken() const { return hp_.IsZero(); }
    // Hp / MaxHp in 0..1; 1 for a zero maximum.
    float HealthRatio() const { return hp_.Ratio01(maxHp_); }

    // The logical position (layout, movement, selection).
    engine::Vector3 Position() const { return position_; }
    // Ends a collision sweep; moves the aim too while no visual position is in force.
    void SetPosition(engine::Vector3 position);
    // Where the target is drawn and aimed at: the visual position while one is in force.
    engine::Vector3 AimPosition() const { return hasVisualPosition_ ? visualPosition_ : position_; }
    // Takes x and y; the depth stays the logical one.
    void SetVisualPosition(engine::Vector3 position);
    void ClearVisualPosition();
    // A swept move, so a fast target is hit along its path: the sweep starts at the current aim.
    void MoveWithCollisionSweep(engine::Vector3 delta);
    bool HasCollisionSweep() const { return hasCollisionSweep_; }
    // The start of the last swept move, else the aim position.
    engine::Vector3 CollisionPreviousPosition() const {
        return hasCollisionSweep_ ? collisionPreviousPosition_ : AimPosition();
    }

    const BigNumber& Reward() const { return reward_; }
    void SetReward(const BigNumber& reward) { reward_ = reward; }
    const std::string& RewardId() const { return rewardId_; }
    void SetRewardId(std::string rewardId) { rewardId_ = std::move(rewardId); }
    // Radius from the visual size, for spacing and contact.
    float HitRadius() const { return hitRadius_; }
    void SetHitRadius(float radius) { hitRadius_ = radius; }
    // Radius of the fallback circular hit shape and of contact tests.
    float CombatHitRadius() const { return combatHitRadius_; }
    void SetCombatHitRadius(float radius) {
        combatHitRadius_ = radius;
        CombatGeometryRevision::Advance();
    }
    // Spawn index within the stage; the last tie-break of selection.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    bool IsBoss() const { return isBoss_; }
    void SetBoss(bool isBoss) { isBoss_ = isBoss; }
    // Every hit counts as exactly one point.
    bool UsesFixedOneDamage() const { return usesFixedOneDamage_; }
    void SetFixedOneDamage(bool enabled) { usesFixedOneDamage_ = enabled; }
    // Group 0 when the target stands on no formation cell.
    const CombatCellAddress& CombatCell() const { return combatCell_; }
    void SetCombatCell(const CombatCellAddress& cell) { combatCell_ = cell; }
    // Damage accepted but so far too small to change Hp.
    const BigNumber& PendingDamage() const { return pendingDamage_; }

    // The spatial grid's stamp against duplicates within one query; no other code touches it.
    std::int32_t SpatialQueryMark = 0;

private:
    BigNumber maxHp_;
    BigNumber hp_;
    BigNumber pendingDamage_;
    engine::Vector3 position_;
    engine::Vector3 visualPosition_;
    bool hasVisualPosition_ = false;
    engine::Vector3 collisionPreviousPosition_;
    bool hasCollisionSweep_ = false;
    BigNumber reward_;
    std::string rewardId_;
    float hitRadius_;
    float combatHitRadius_;
    int index_;
    bool isBoss_;
    bool usesFixedOneDamage_ = false;
    CombatCellAddress combatCell_;
};

}  // namespace quorbit
