#pragma once
// Where a feature hands a reward to be credited; the game implements it over its wallets.

#include <string_view>

#include "framework/idle/RewardEntry.h"
#include "framework/idle/RewardGrantResult.h"

namespace halvicorn {

class IRewardGrantPort {
public:
    virtual ~IRewardGrantPort() = default;

    // Credits the reward. source names the granting feature (for logs and analytics);
    // claimId identifies the claim for ports that refuse double claims. A refused or
    // impossible grant is a failed result with a readable error, never an exception.
    virtual RewardGrantResult TryGrant(const RewardEntry& reward, std::string_view source,
                                       std::string_view claimId) = 0;
};

}  // namespace halvicorn
