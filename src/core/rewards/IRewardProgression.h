#pragma once
// What reward payments need of the player's progression: the factors of the gold formula and medal grants.

#include <cstdint>
#include <string_view>

#include "core/numbers/BigNumber.h"

namespace quorbit {

class IRewardProgression {
public:
    virtual ~IRewardProgression() = default;

    // The gold-gain upgrade's value at the player's current gold level.
    virtual BigNumber GoldGainValue() = 0;
    // The gold-gain upgrade's value at the given gold level.
    virtual BigNumber GoldGainValueAtGoldLevel(std::int32_t goldLevel) = 0;
    // 1 + the owned skins' gold bonus in percent / 100.
    virtual float SkinGoldMultiplier() = 0;
    // 1 + the engines' gold bonus in percent / 100.
    virtual float EngineGoldMultiplier() = 0;
    // The laboratory research's gold factor.
    virtual double LaboratoryGoldMultiplier() = 0;
    // The laboratory research's offline reward factor.
    virtual double LaboratoryOfflineRewardMultiplier() = 0;
    // The advert gold buff's factor while it runs or the permanent buff pack is owned; else 1.
    virtual float AdGoldMultiplier() = 0;
    // Adds one medal of the named row; false for an empty name, a full inventory or no such row.
    virtual bool GrantMedal(std::string_view name) = 0;
};

}  // namespace quorbit
