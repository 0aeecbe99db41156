#pragma once
// One content reward settlement as saved: its guaranteed base, the advert multiplier and how much of it
// has been paid.

#include <cstdint>

#include "core/currency/CurrencyType.h"

namespace quorbit {

struct ContentRewardSettlementSnapshot {
    std::int32_t Id = 0;
    CurrencyType Currency = CurrencyType::Gold;
    std::int32_t BaseAmount = 0;
    // At least 1.
    std::int32_t RewardMultiplier = 1;
    bool BaseGranted = false;
    bool BonusGranted = false;

    bool IsValid() const { return Id > 0 && BaseAmount > 0; }
    // What the advert adds: base × (multiplier − 1), held at the largest 32-bit value.
    std::int32_t BonusAmount() const;
    // Base × multiplier, held at the largest 32-bit value.
    std::int32_t TotalAmount() const;

    bool operator==(const ContentRewardSettlementSnapshot&) const = default;
};

}  // namespace quorbit
