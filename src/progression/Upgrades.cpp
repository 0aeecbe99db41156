#include "progression/Upgrades.h"

#include <stdexcept>

#include "core/data/FormulaGameData.h"

namespace quorbit {

float Upgrades::CritChance() { return FormulaGameData::Upgrade(0).CritChance; }

float Upgrades::CritMultiplier() {
    const float multiplier = FormulaGameData::Upgrade(0).CritMultiplier;
    if (!(multiplier > 0)) throw std::logic_error("Upgrade_InGame level 0 has no positive CritMultiplier value.");
    return multiplier;
}

}  // namespace quorbit
