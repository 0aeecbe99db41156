/*
 * Hands out the star price of a draw only after RequirePositive has checked it.
 */
#include "progression/WeaponDrawConfig.h"

#include "progression/DrawConfigError.h"

namespace quorbit {

int WeaponDrawConfig::StarCost() const {
    return RequirePositive(starCost_, "Weapon draw config requires a positive ", "StarCost");
}

}  // namespace quorbit
