#pragma once
// The engine-coin balance in PlayerData.EngineCoins.

#include "core/currency/Int32Wallet.h"

namespace quorbit {

struct EngineCoinsField {
    static PlayerData::Int& Field(PlayerData& data) { return data.EngineCoins; }
    static constexpr bool UnlimitedInSimulator = true;
};

using EngineCoins = Int32Wallet<EngineCoinsField>;

}  // namespace quorbit
