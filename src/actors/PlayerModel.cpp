/*
 * Derives the player's speed and contact power from its boost flag and the shared progression
 * state, and moves it by that speed. Nothing is cached here, so a changed boost counts from the
 * next call.
 */
#include "actors/PlayerModel.h"

#include <algorithm>

#include "actors/AttackGrowth.h"
#include "progression/Engines.h"
#include "progression/MovementSpeedRules.h"
#include "progression/TimeX2Boost.h"

namespace quorbit {

float PlayerModel::MoveSpeed() const {
    return MoveSpeed(TimeX2Boost::IsIdleCatchUpActive(), Engines::MoveSpeedMultiplier(), Multiplier());
}

// Idle catch-up replaces the whole speed; engines and boost do not add to it.
float PlayerModel::MoveSpeed(bool idleCatchUpActive, float engineMultiplier, float boostMultiplier) {
    return idleCatchUpActive ? TimeX2Boost::CatchUpPlayerMoveSpeed
                             : MovementSpeedRules::PlayerSpeed(engineMultiplier, boostMultiplier);
}

BigNumber PlayerModel::AttackPower() const {
    return AttackGrowth::Apply(BigNumber::FromDouble(BaseAttackPower), Multiplier());
}

void PlayerModel::MoveTowards(engine::Vector3 target, float dt) {
    const engine::Vector3 toTarget = target - Position;
    const float distance = toTarget.Magnitude();
    if (distance <= ArrivalDistance) return;
    // With 5 units left, speed 4 and dt 0.5 the step is 2; the minimum prevents overshoot.
    Position += toTarget / distance * std::min(distance, MoveSpeed() * dt);
}

}  // namespace quorbit
