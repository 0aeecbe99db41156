#pragma once
// The gold balance: BigNumber text in PlayerData.GoldBig, mirrored as a clamped 64-bit balance in the
// framework wallet under "gold". Every change is refused while the account gate is closed; while the
// balance simulator runs gold is unlimited. Main thread only.

#include <cstdint>
#include <string_view>

#include "core/numbers/BigNumber.h"
#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

class GoldWallet {
public:
    // The framework wallet key of the gold mirror.
    static constexpr std::string_view WalletKey = "gold";

    GoldWallet() = delete;

    // The simulator's infinite gold while it runs; otherwise Load().
    static BigNumber Amount();
    // The GoldBig save field.
    static PlayerData::Text& Field();
    // The stored gold. Text that is none or unreadable is repaired first: from the framework wallet's
    // older balance when there is one ("gold_migration"), else to "0" ("gold_init").
    static BigNumber Load();

    // Stores the value and mirrors it with the reason, then raises Changed; nothing when the gate is
    // closed, the simulator runs or the value equals the current gold.
    static void Set(const BigNumber& value, std::string_view reason);
    // Set(Load() + amount); nothing for a zero (or negative) amount, a closed gate or a running simulator.
    static void Add(const BigNumber& amount, std::string_view reason);
    static void Add(std::int64_t amount, std::string_view reason);
    // False for a closed gate, a zero amount or too little gold; true without change while the
    // simulator runs.
    static bool TrySpend(const BigNumber& amount, std::string_view reason);
    // True while the simulator runs; otherwise Load() >= amount.
    static bool CanAfford(const BigNumber& amount);
    static std::int64_t AmountLongClamped();
    // The framework wallet's gold when above 0 and not the largest 64-bit value (which means none); else 0.
    static std::int64_t LegacyWalletGold();

    // Raised after every stored change; a handler's error reaches the wallet's caller.
    static engine::Event<>& Changed();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit
