#pragma once
// The star balance in PlayerData.Diamonds.

#include "core/currency/Int32Wallet.h"

namespace quorbit {

struct StarsField {
    static PlayerData::Int& Field(PlayerData& data) { return data.Diamonds; }
    static constexpr bool UnlimitedInSimulator = true;
};

using Stars = Int32Wallet<StarsField>;

}  // namespace quorbit
