/*
 * Works out a settlement's amounts in 64 bits and then limits them, so a base of 2000000000 at
 * multiplier 3 gives 2147483647 instead of overflowing.
 */
#include "progression/ContentRewardSettlementSnapshot.h"

#include <algorithm>
#include <limits>

namespace quorbit {
namespace {

// Negatives count as 0.
std::int32_t SaturatingMultiply(std::int32_t value, std::int32_t multiplier) {
    const std::int64_t product = std::int64_t{std::max(0, value)} * std::max(0, multiplier);
    return static_cast<std::int32_t>(std::min<std::int64_t>(product, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t ContentRewardSettlementSnapshot::BonusAmount() const {
    // The base is paid separately, so one multiple is taken off: base 100 at multiplier 3 gives
    // 200 here and 300 in TotalAmount.
    return SaturatingMultiply(BaseAmount, RewardMultiplier > 1 ? RewardMultiplier - 1 : 0);
}

std::int32_t ContentRewardSettlementSnapshot::TotalAmount() const {
    return SaturatingMultiply(BaseAmount, RewardMultiplier);
}

}  // namespace quorbit
