#include "progression/RewardProgression.h"

#include "progression/Engines.h"
#include "progression/Medals.h"
#include "progression/Skins.h"

namespace quorbit {

BigNumber RewardProgression::GoldGainValue() { return BigNumber::FromLong(1); }
BigNumber RewardProgression::GoldGainValueAtGoldLevel(std::int32_t) { return BigNumber::FromLong(1); }
float RewardProgression::SkinGoldMultiplier() { return Skins::GoldMultiplier(); }
float RewardProgression::EngineGoldMultiplier() { return Engines::GoldMultiplier(); }
double RewardProgression::LaboratoryGoldMultiplier() { return 1; }
double RewardProgression::LaboratoryOfflineRewardMultiplier() { return 1; }
float RewardProgression::AdGoldMultiplier() { return 1; }
bool RewardProgression::GrantMedal(std::string_view name) { return Medals::Grant(name); }

}  // namespace quorbit
