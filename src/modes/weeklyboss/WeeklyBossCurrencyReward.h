#pragma once
// An amount of one laboratory core that a weekly boss run pays.

#include <algorithm>
#include <cstdint>

#include "core/currency/LaboratoryCurrencyType.h"

namespace quorbit {

struct WeeklyBossCurrencyReward {
    constexpr WeeklyBossCurrencyReward() = default;
    // A negative amount is raised to 0.
    constexpr WeeklyBossCurrencyReward(LaboratoryCurrencyType currency, std::int32_t amount)
        : Currency(currency), Amount(std::max<std::int32_t>(amount, 0)) {}

    constexpr bool IsValid() const { return Amount > 0; }
    friend constexpr bool operator==(const WeeklyBossCurrencyReward&, const WeeklyBossCurrencyReward&) = default;

    LaboratoryCurrencyType Currency{};
    std::int32_t Amount = 0;
};

}  // namespace quorbit
