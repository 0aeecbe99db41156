#include "progression/GrowthDrawConfig.h"

#include <string>
#include <utility>

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "progression/ConfigJsonFields.h"
#include "progression/DrawConfigError.h"

namespace quorbit {
namespace {

using Json = nlohmann::json;
using namespace ConfigJsonFields;

MedalDrawProbabilities ProbabilitiesOf(const Json& section, const char* name) {
    MedalDrawProbabilities list;
    const Json* entries = Member(section, name);
    if (!entries || !entries->is_array()) return list;
    for (const Json& entry : *entries) {
        const std::optional<WeaponGrade> grade = EnumOf<WeaponGrade>(entry, "_grade");
        if (grade) {
            list.emplace_back(MedalDrawProbability{*grade, IntOf(entry, "_percent")});
        } else {
            list.emplace_back(std::nullopt);
        }
    }
    return list;
}

}  // namespace

GrowthDrawConfig::GrowthDrawConfig(std::optional<WeaponDrawConfig> weapon, std::optional<EngineDrawConfig> engine,
                                   std::optional<MedalDrawConfig> medal)
    : weapon_(std::move(weapon)), engine_(std::move(engine)), medal_(std::move(medal)) {}

Asset<GrowthDrawConfig> GrowthDrawConfig::Load() {
    Asset<GrowthDrawConfig> config = ResourceManager::GetShared<GrowthDrawConfig>(std::string(ResourcePath));
    if (!config) throw DrawConfigError("Missing GrowthDrawConfig at Resources/Config/GrowthDrawConfig.");
    return config;
}

GrowthDrawConfig GrowthDrawConfig::FromJson(const Json& json) {
    std::optional<WeaponDrawConfig> weapon;
    if (const Json* section = Member(json, "_weapon")) weapon.emplace(IntOf(*section, "_starCost"));
    std::optional<EngineDrawConfig> engine;
    if (const Json* section = Member(json, "_engine"))
        engine.emplace(IntOf(*section, "_engineCoinCost"), IntOf(*section, "_starCost"));
    std::optional<MedalDrawConfig> medal;
    if (const Json* section = Member(json, "_medal")) {
        medal.emplace(IntOf(*section, "_dailyFreeDrawLimit"), IntOf(*section, "_starCost"),
                      IntOf(*section, "_maxOwned"), ProbabilitiesOf(*section, "_freeProbabilities"),
                      ProbabilitiesOf(*section, "_premiumProbabilities"));
    }
    return GrowthDrawConfig(std::move(weapon), std::move(engine), std::move(medal));
}

const WeaponDrawConfig& GrowthDrawConfig::Weapon() const {
    if (!weapon_) throw DrawConfigError("GrowthDrawConfig Weapon is missing.");
    return *weapon_;
}

const EngineDrawConfig& GrowthDrawConfig::Engine() const {
    if (!engine_) throw DrawConfigError("GrowthDrawConfig Engine is missing.");
    return *engine_;
}

const MedalDrawConfig& GrowthDrawConfig::Medal() const {
    if (!medal_) throw DrawConfigError("GrowthDrawConfig Medal is missing.");
    return *medal_;
}

}  // namespace quorbit
