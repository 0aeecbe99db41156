#pragma once
// One flying reward box's reward; the all-zero record is no offer.

#include <cstdint>

#include "core/currency/CurrencyType.h"

namespace quorbit {

struct RewardBoxOffer {
    std::int32_t Id = 0;
    CurrencyType Currency = CurrencyType::Gold;
    std::int32_t Amount = 0;

    bool IsValid() const { return Id > 0 && Amount > 0; }

    bool operator==(const RewardBoxOffer&) const = default;
};

}  // namespace quorbit
