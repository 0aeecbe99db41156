#pragma once
// The growth every shooter's attack takes from the running content's upgrades, the skins and the advert
// buff. Read at every use: upgrades, skins and buffs change it.

#include "core/numbers/BigNumber.h"

namespace quorbit {

class AttackGrowth {
public:
    AttackGrowth() = delete;

    // base × attack growth × skins' damage × boost × the advert buff, multiplied in this order.
    static BigNumber Apply(const BigNumber& base, float boostMultiplier = 1);
};

}  // namespace quorbit
