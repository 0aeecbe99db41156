#pragma once
// What a product grants: items by the game's key, listed per SKU in a reward catalog.

#include <cstdint>
#include <string>
#include <vector>

namespace halvicorn {

struct IAPReward {
    std::string ItemKey;  // the game's key of the item or currency to grant
    std::int32_t Amount = 1;
};

struct IAPRewardEntry {
    std::string Sku;
    std::vector<IAPReward> Rewards;
};

}  // namespace halvicorn
