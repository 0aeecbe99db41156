/*
 * Turns the balance asset's JSON into typed settings and looks up advert buffs in them. FromJson
 * tolerates missing parts, while Load throws when the resource manager gives no config. Callers
 * then pick a buff by type and must handle null for one that isn't listed.
 */
#include "progression/FeatureBalanceConfig.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/data/GameDataRequirements.h"
#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "progression/ConfigJsonFields.h"

namespace quorbit {
namespace {

using Json = nlohmann::json;
using namespace ConfigJsonFields;

std::vector<AdBuffConfig> AdBuffsOf(const Json* list) {
    std::vector<AdBuffConfig> buffs;
    // A missing or malformed list means no buffs rather than an error, so TryGetAdBuff then gives
    // null for every type.
    if (!list || !list->is_array()) return buffs;
    for (const Json& entry : *list) {
        if (const std::optional<AdBuffType> type = EnumOf<AdBuffType>(entry, "_type")) {
            buffs.emplace_back(*type, Int64Of(entry, "_durationSeconds"), Int64Of(entry, "_maximumDurationSeconds"),
                               IntOf(entry, "_multiplierPermille"));
        }
    }
    return buffs;
}

}  // namespace

FeatureBalanceConfig::FeatureBalanceConfig(OfflineRewardConfig offlineReward, std::vector<AdBuffConfig> adBuffs)
    : offlineReward_(offlineReward), adBuffs_(std::move(adBuffs)) {}

Asset<FeatureBalanceConfig> FeatureBalanceConfig::Load() {
    // Read on every hit while the attack buff runs, so the path is made once.
    static const std::string path(ResourcePath);
    Asset<FeatureBalanceConfig> config = ResourceManager::GetShared<FeatureBalanceConfig>(path);
    if (!config) throw GameDataError("Missing FeatureBalanceConfig at Resources/Config/FeatureBalanceConfig.");
    return config;
}

FeatureBalanceConfig FeatureBalanceConfig::FromJson(const Json& json) {
    // The default-constructed window stays in force when the member is absent or is no object.
    OfflineRewardConfig offlineReward;
    if (const Json* offline = Member(json, "_offlineReward"); offline && offline->is_object()) {
        offlineReward = OfflineRewardConfig(Int64Of(*offline, "_minimumOfflineSeconds"),
                                            Int64Of(*offline, "_maximumOfflineSeconds"));
    }
    return FeatureBalanceConfig(offlineReward, AdBuffsOf(Member(json, "_adBuffs")));
}

const AdBuffConfig* FeatureBalanceConfig::TryGetAdBuff(AdBuffType type) const {
    // The result points into this config's own list, so it must not outlive the config; keep the
    // Asset from Load while using it.
    const auto found = std::ranges::find(adBuffs_, type, &AdBuffConfig::Type);
    return found == adBuffs_.end() ? nullptr : &*found;
}

}  // namespace quorbit
