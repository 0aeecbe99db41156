/*
 * Turns a hit's base amount into its final damage and text kind, with one random draw at most.
 */
#include "world/combat/DamageRoll.h"

#include "engine/core/Random.h"

namespace quorbit {

DamageRoll DamageRoll::Of(const BigNumber& baseAmount, const CriticalStats& stats, engine::Random& random) {
    if (baseAmount.IsZero()) return {BigNumber::Zero, DamageTextKind::Auto};
    // Written as a negation so that a NaN chance also ends here; in the next test it would compare
    // false and make each hit critical.
    if (!(stats.Chance > 0)) return {baseAmount, DamageTextKind::Auto};
    if (random.Range(0.0f, 100.0f) >= stats.Chance) return {baseAmount, DamageTextKind::Auto};
    // A multiplier of 150 gives a factor of 1.5, so a base of 200 becomes 300.
    const float factor = stats.Multiplier / 100.0f;
    return {baseAmount * static_cast<double>(factor), DamageTextKind::Critical};
}

}  // namespace quorbit
