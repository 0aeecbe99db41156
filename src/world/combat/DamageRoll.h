#pragma once
// The damage of one weapon hit after its critical roll.

#include "core/numbers/BigNumber.h"
#include "world/combat/CriticalStats.h"
#include "world/combat/DamageTextKind.h"

namespace engine {
class Random;
}

namespace quorbit {

struct DamageRoll {
    BigNumber Amount;
    DamageTextKind Kind = DamageTextKind::Auto;  // Auto or Critical

    // Zero gives (zero, Auto) and a chance of 0 or less gives (base, Auto), neither drawing. Otherwise a
    // draw r in [0, 100] from the generator: r ≥ chance gives (base, Auto), so at chance 100 only a draw of
    // exactly 100 misses; below it, (base × multiplier / 100, Critical), the factor in single precision.
    static DamageRoll Of(const BigNumber& baseAmount, const CriticalStats& stats, engine::Random& random);
};

}  // namespace quorbit
