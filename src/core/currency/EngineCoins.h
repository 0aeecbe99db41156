#pragma once
// The engine-coin balance in PlayerData.EngineCoins. Every change is refused while the account gate is closed,
// and adds saturate at the largest 32-bit value. While the balance simulator runs the balance reads
// as that largest value, adds are ignored and spends succeed without change. Main thread only.

#include <cstdint>

#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

class EngineCoins {
public:
    EngineCoins() = delete;

    // The EngineCoins save field.
    static PlayerData::Int& Value();
    static std::int32_t Amount();
    // Nothing for a closed gate or an amount ≤ 0.
    static void Add(std::int32_t amount);
    // False for a closed gate or too small a balance; true without change for an amount ≤ 0.
    static bool TrySpend(std::int32_t amount);

    // (new amount), raised after every stored change; a handler's error reaches the wallet's caller.
    static engine::Event<std::int32_t>& Changed();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit
