#include "progression/FeatureBalanceConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/data/GameDataRequirements.h"
#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"

namespace quorbit {
namespace {

using Json = nlohmann::json;

const Json& Section(const Json& object, const char* name) {
    static const Json none;
    const auto found = object.find(name);
    return found == object.end() ? none : *found;
}

// Saturates, so a huge value stays huge instead of wrapping round.
std::int64_t Int64Of(const Json& object, const char* name) {
    const Json& value = Section(object, name);
    if (!value.is_number_integer()) return 0;
    if (value.is_number_unsigned()) {
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    }
    return value.get<std::int64_t>();
}

int IntOf(const Json& object, const char* name) {
    return static_cast<int>(std::clamp<std::int64_t>(Int64Of(object, name), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::optional<AdBuffType> TypeOf(const Json& entry) {
    const Json& type = Section(entry, "_type");
    if (type.is_string()) return TryParseEnum<AdBuffType>(type.get<std::string>());
    if (type.is_number_integer()) return static_cast<AdBuffType>(IntOf(entry, "_type"));
    return std::nullopt;
}

std::vector<AdBuffConfig> AdBuffsOf(const Json& list) {
    std::vector<AdBuffConfig> buffs;
    if (!list.is_array()) return buffs;
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        if (const std::optional<AdBuffType> type = TypeOf(entry)) {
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
    Asset<FeatureBalanceConfig> config = ResourceManager::GetShared<FeatureBalanceConfig>(std::string(ResourcePath));
    if (!config) throw GameDataError("Missing FeatureBalanceConfig at Resources/Config/FeatureBalanceConfig.");
    return config;
}

FeatureBalanceConfig FeatureBalanceConfig::FromJson(const Json& json) {
    const Json& offline = Section(json, "_offlineReward");
    OfflineRewardConfig offlineReward;
    if (offline.is_object()) {
        offlineReward =
            OfflineRewardConfig(Int64Of(offline, "_minimumOfflineSeconds"), Int64Of(offline, "_maximumOfflineSeconds"));
    }
    return FeatureBalanceConfig(offlineReward, AdBuffsOf(Section(json, "_adBuffs")));
}

const AdBuffConfig* FeatureBalanceConfig::TryGetAdBuff(AdBuffType type) const {
    const auto found = std::ranges::find(adBuffs_, type, &AdBuffConfig::Type);
    return found == adBuffs_.end() ? nullptr : &*found;
}

}  // namespace quorbit
