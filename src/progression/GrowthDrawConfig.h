#pragma once
// The draw configuration asset "Config/GrowthDrawConfig": weapon, engine and medal draw sections. The
// record is loaded once through the shared resources, and each value is checked every time it is read,
// so a broken section fails only the draws that use it.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"
#include "progression/EngineDrawConfig.h"
#include "progression/MedalDrawConfig.h"
#include "progression/WeaponDrawConfig.h"

namespace quorbit {

class GrowthDrawConfig {
public:
    static constexpr std::string_view ResourcePath = "Config/GrowthDrawConfig";

    GrowthDrawConfig(std::optional<WeaponDrawConfig> weapon, std::optional<EngineDrawConfig> engine,
                     std::optional<MedalDrawConfig> medal);

    // The record of the asset at ResourcePath, cached by the shared resource manager; throws DrawConfigError
    // "Missing GrowthDrawConfig at Resources/Config/GrowthDrawConfig." when there is none or it is no object.
    static Asset<GrowthDrawConfig> Load();
    // The asset's object form: "_weapon" {"_starCost"}, "_engine" {"_engineCoinCost", "_starCost"}, "_medal"
    // {"_dailyFreeDrawLimit", "_starCost", "_maxOwned", "_freeProbabilities", "_premiumProbabilities"}, each
    // list of {"_grade" (name or number), "_percent"}. An absent or null section is missing; an absent or
    // non-integer value reads 0; a list element that is not an object, or whose grade reads as no grade, is
    // an empty entry.
    static GrowthDrawConfig FromJson(const nlohmann::json& json);

    // Each throws DrawConfigError "GrowthDrawConfig <Weapon|Engine|Medal> is missing." without its section.
    const WeaponDrawConfig& Weapon() const;
    const EngineDrawConfig& Engine() const;
    const MedalDrawConfig& Medal() const;

private:
    std::optional<WeaponDrawConfig> weapon_;
    std::optional<EngineDrawConfig> engine_;
    std::optional<MedalDrawConfig> medal_;
};

}  // namespace quorbit
