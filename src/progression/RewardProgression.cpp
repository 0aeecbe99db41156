/*
 * Keeps no state and combines nothing: each call goes straight to the progression system
 * concerned, and multiplying the factors is left to the caller.
 */
#include "progression/RewardProgression.h"

#include "progression/AdBuffs.h"
#include "progression/Engines.h"
#include "progression/LaboratoryResearch.h"
#include "progression/Medals.h"
#include "progression/Skins.h"
#include "progression/Upgrades.h"

namespace quorbit {

BigNumber RewardProgression::GoldGainValue() { return Upgrades::BigValue(UpgradeId::GoldGain); }
// Reads the same upgrade as GoldGainValue, with the gold level chosen by the caller.
BigNumber RewardProgression::GoldGainValueAtGoldLevel(std::int32_t goldLevel) {
    return Upgrades::BigValueAtGoldLevel(UpgradeId::GoldGain, goldLevel);
}
float RewardProgression::SkinGoldMultiplier() { return Skins::GoldMultiplier(); }
float RewardProgression::EngineGoldMultiplier() { return Engines::GoldMultiplier(); }
// The laboratory factors are double, the others float, so mixed products are computed in double.
double RewardProgression::LaboratoryGoldMultiplier() { return LaboratoryResearch::GoldMultiplier(); }
double RewardProgression::LaboratoryOfflineRewardMultiplier() { return LaboratoryResearch::OfflineRewardMultiplier(); }
float RewardProgression::AdGoldMultiplier() { return AdBuffs::GoldMultiplier(); }
bool RewardProgression::GrantMedal(std::string_view name) { return Medals::Grant(name); }

}  // namespace quorbit
