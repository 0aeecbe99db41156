#pragma once
// The rules shared by the 32-bit currency wallets (stars, rubies, engine coins).

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit::detail {

// old + amount for a positive amount, held at the largest 32-bit value instead of wrapping.
inline std::int32_t SaturatingAdd(std::int32_t old, std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(old) + amount;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

struct IntCurrency {
    PlayerData::Int& field;
    engine::Event<std::int32_t>& changed;
    // While the simulator runs: the largest balance, adds ignored, spends succeed without change.
    bool unlimitedInSimulator;

    std::int32_t Amount() const;
    // Nothing for a closed gate or an amount ≤ 0; saturates at the largest 32-bit value.
    void Add(std::int32_t amount) const;
    // False for a closed gate or too small a balance; true without change for an amount ≤ 0.
    bool TrySpend(std::int32_t amount) const;
};

}  // namespace quorbit::detail
