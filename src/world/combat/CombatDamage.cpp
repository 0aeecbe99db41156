/*
 * Sums the critical bonuses of the progression systems and rolls hits against them. Roll takes its
 * stats from one cache, which calls CurrentStats at most once per frame, while the two public
 * getters sum afresh on each call.
 */
#include "world/combat/CombatDamage.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "progression/LaboratoryResearch.h"
#include "progression/Medals.h"
#include "progression/Upgrades.h"

namespace quorbit {

namespace {

CriticalStats CurrentStats() { return {CombatDamage::CriticalChance(), CombatDamage::CriticalMultiplier()}; }

CriticalStatsCache& Cache() {
    // Built on the first call, so it does not depend on the order in which files initialise their
    // statics.
    static CriticalStatsCache cache(&CurrentStats);
    return cache;
}

ENGINE_REGISTER_STATICS(Game, &CombatDamage::ResetStatics);

}  // namespace

DamageRoll CombatDamage::Roll(const BigNumber& baseAmount) {
    // A zero amount returns before the shared generator is handed on, so it draws no random
    // number.
    if (baseAmount.IsZero()) return {BigNumber::Zero, DamageTextKind::Auto};
    return DamageRoll::Of(baseAmount, Cache().ForFrame(), engine::Random::Shared());
}

float CombatDamage::CriticalChance() { return CriticalStats::ChanceOf(Upgrades::CritChance() + Medals::CritChance()); }

float CombatDamage::CriticalMultiplier() {
    return CriticalStats::MultiplierOf(Upgrades::CritMultiplier() + Medals::CritMultiplier() +
                                       LaboratoryResearch::CriticalDamageBonus());
}

void CombatDamage::RefreshCriticalStatsForFrame() { Cache().ForFrame(); }

void CombatDamage::ResetStatics() { Cache().Invalidate(); }

}  // namespace quorbit
