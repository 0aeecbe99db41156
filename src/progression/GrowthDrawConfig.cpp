#include "progression/GrowthDrawConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "progression/DrawConfigError.h"

namespace quorbit {
namespace {

using Json = nlohmann::json;

const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Saturates, so a huge value stays positive and a huge negative one stays refused.
int IntOf(const Json& object, const char* name) {
    const Json* value = Member(object, name);
    if (!value || !value->is_number_integer()) return 0;
    if (value->is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<int>::max()));
    }
    return static_cast<int>(std::clamp<std::int64_t>(value->get<std::int64_t>(), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::optional<WeaponGrade> GradeOf(const Json& entry) {
    const Json* grade = Member(entry, "_grade");
    if (!grade) return std::nullopt;
    if (grade->is_string()) return TryParseEnum<WeaponGrade>(grade->get<std::string>());
    if (grade->is_number_integer()) return static_cast<WeaponGrade>(IntOf(entry, "_grade"));
    return std::nullopt;
}

MedalDrawProbabilities ProbabilitiesOf(const Json& section, const char* name) {
    MedalDrawProbabilities list;
    const Json* entries = Member(section, name);
    if (!entries || !entries->is_array()) return list;
    for (const Json& entry : *entries) {
        const std::optional<WeaponGrade> grade = entry.is_object() ? GradeOf(entry) : std::nullopt;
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
