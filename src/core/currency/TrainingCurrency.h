#pragma once
// The training-point balance: BigNumber text in PlayerData.TrainingPointsBig, filled once from the older
// integer field TrainingPoints. Every change is refused while the account gate is closed. Main thread only.

#include <cstdint>

#include "core/numbers/BigNumber.h"
#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

class TrainingCurrency {
public:
    TrainingCurrency() = delete;

    // The TrainingPointsBig save field.
    static PlayerData::Text& Points();
    static BigNumber Amount() { return Load(); }
    // The stored points. Text that is none or unreadable is replaced by the older integer balance
    // (negative counted as 0).
    static BigNumber Load();

    // Stores Load() + amount and raises Changed, also when the sum reads as the old balance; nothing
    // for a closed gate or a zero amount. A negative int adds nothing.
    static void Add(const BigNumber& amount);
    static void Add(std::int32_t amount);
    // False for a closed gate or too few points; true without change for a zero amount (a negative int too).
    static bool TrySpend(const BigNumber& amount);
    static bool TrySpend(std::int32_t amount);

    // Raised after every stored change; a handler's error reaches the wallet's caller.
    static engine::Event<>& Changed();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit
