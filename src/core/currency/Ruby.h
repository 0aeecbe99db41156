#pragma once
// The ruby balance in PlayerData.Ruby.

#include "core/currency/Int32Wallet.h"

namespace quorbit {

struct RubyField {
    static PlayerData::Int& Field(PlayerData& data) { return data.Ruby; }
    static constexpr bool UnlimitedInSimulator = false;
};

using Ruby = Int32Wallet<RubyField>;

}  // namespace quorbit
