#pragma once
// The player cat's state in a field: where it stands, whether it boosts, how fast it moves and how hard it
// hits by contact. Its weapon is not here: that is the slot-0 CompanionModel, anchored to Position.
// Main thread only.

#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"

namespace quorbit {

class PlayerModel {
public:
    static constexpr float BoostMultiplier = 3;
    static constexpr double BaseAttackPower = 30;
    // Closer than this to its goal, MoveTowards leaves the cat where it is.
    static constexpr float ArrivalDistance = 0.001f;

    explicit PlayerModel(engine::Vector3 position) : Position(position) {}

    // BoostMultiplier while boosting, else 1.
    float Multiplier() const { return Boosting ? BoostMultiplier : 1; }
    // World units per second, from the idle catch-up, the engines and the boost.
    float MoveSpeed() const;
    static float MoveSpeed(bool idleCatchUpActive, float engineMultiplier, float boostMultiplier);
    // Contact damage per second: 30 × attack growth × skins' damage × boost × the advert buff.
    BigNumber AttackPower() const;

    // Straight toward target by at most MoveSpeed × dt seconds, stopping on it.
    void MoveTowards(engine::Vector3 target, float dt);

    engine::Vector3 Position;
    // The field clears it every combat frame; no rule sets it during play.
    bool Boosting = false;
};

}  // namespace quorbit
