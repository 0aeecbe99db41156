/*
 * Multiplies a base attack by factors fetched afresh on each call and stores nothing, so a result
 * kept by a caller can go stale.
 */
#include "actors/AttackGrowth.h"

#include "progression/AdBuffs.h"
#include "progression/ContentCombatStats.h"
#include "progression/Skins.h"

namespace quorbit {

BigNumber AttackGrowth::Apply(const BigNumber& base, float boostMultiplier) {
    return base * ContentCombatStats::AttackGrowthMultiplier() * double(Skins::DamageMultiplier()) *
           double(boostMultiplier) * double(AdBuffs::AttackMultiplier());
}

}  // namespace quorbit
