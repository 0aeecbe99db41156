#pragma once
// One reward line of an inbox notice: the reward's type text (a currency or item name) and its amount.

#include <cstdint>
#include <string>

namespace quorbit {

struct InboxReward {
    std::string Type;
    std::int32_t Amount = 0;
};

}  // namespace quorbit
