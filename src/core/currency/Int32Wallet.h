#pragma once
// A 32-bit currency balance kept in a player-document field. Every change is refused while the account
// gate is closed, and adds saturate at the largest 32-bit value. Main thread only.
//
// Traits name the field (static PlayerData::Int& Field(PlayerData&)) and whether the balance simulator
// makes the balance unlimited (static constexpr bool UnlimitedInSimulator: the balance then reads as the
// largest value, adds are ignored and spends succeed without change).

#include <cstdint>

#include "core/currency/detail/IntCurrency.h"
#include "core/save/PlayerData.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

template <typename Traits>
class Int32Wallet {
public:
    Int32Wallet() = delete;

    // The save field.
    static PlayerData::Int& Value() { return Traits::Field(ProcessPlayerData()); }
    static std::int32_t Amount() { return Currency().Amount(); }
    // Nothing for a closed gate or an amount ≤ 0.
    static void Add(std::int32_t amount) { Currency().Add(amount); }
    // False for a closed gate or too small a balance; true without change for an amount ≤ 0.
    static bool TrySpend(std::int32_t amount) { return Currency().TrySpend(amount); }

    // (new amount), raised after every stored change; a handler's error reaches the wallet's caller.
    static engine::Event<std::int32_t>& Changed() {
        static engine::Event<std::int32_t> changed;
        return changed;
    }

    // Drops every subscriber.
    static void ResetStatics() { Changed().Clear(); }

private:
    static detail::IntCurrency Currency() { return {Value(), Changed(), Traits::UnlimitedInSimulator}; }
};

}  // namespace quorbit
