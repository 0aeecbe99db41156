#pragma once
// The ruby balance in PlayerData.Ruby. Every change is refused while the account gate is closed,
// and adds saturate at the largest 32-bit value; the balance simulator does not affect it. Main
// thread only.

#include <cstdint>

#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

class Ruby {
public:
    Ruby() = delete;

    // The Ruby save field.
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
