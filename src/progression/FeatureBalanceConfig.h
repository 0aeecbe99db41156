#pragma once
// The balance asset "Config/FeatureBalanceConfig": the advert buffs' settings and the offline window.
// Loaded once through the shared resources.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"
#include "progression/AdBuffConfig.h"
#include "progression/OfflineRewardConfig.h"

namespace quorbit {

class FeatureBalanceConfig {
public:
    static constexpr std::string_view ResourcePath = "Config/FeatureBalanceConfig";

    FeatureBalanceConfig(OfflineRewardConfig offlineReward, std::vector<AdBuffConfig> adBuffs);

    // The record of the asset at ResourcePath, cached by the shared resource manager; throws GameDataError
    // "Missing FeatureBalanceConfig at Resources/Config/FeatureBalanceConfig." when there is none or it is
    // no object.
    static Asset<FeatureBalanceConfig> Load();
    // The asset's object form: "_offlineReward" {"_minimumOfflineSeconds", "_maximumOfflineSeconds"} and
    // "_adBuffs" [{"_type" (name or number), "_durationSeconds", "_maximumDurationSeconds",
    // "_multiplierPermille"}]. An absent or non-integer value reads 0; a list element that is no object, or
    // whose type reads as none, is an empty entry and skipped.
    static FeatureBalanceConfig FromJson(const nlohmann::json& json);

    const OfflineRewardConfig& OfflineReward() const { return offlineReward_; }
    // The first entry of the type; null without one.
    const AdBuffConfig* TryGetAdBuff(AdBuffType type) const;

private:
    OfflineRewardConfig offlineReward_;
    std::vector<AdBuffConfig> adBuffs_;
};

}  // namespace quorbit
