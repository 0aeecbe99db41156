#pragma once
// The game's side of the framework's reward port: guide quests and the season pass credit their rewards
// through it. Stateless; everyone shares Instance. Main thread only.

#include <string_view>

#include "framework/idle/IRewardGrantPort.h"

namespace quorbit {

class QuorbitRewardGrantPort final : public halvicorn::IRewardGrantPort {
public:
    static QuorbitRewardGrantPort& Instance();

    // Gold (or "coin", any case) takes the whole 64-bit amount, with source as the wallet's reason; every
    // other word goes to RewardGrantService::TryGrant with source as the context and must fit 32 bits.
    // Fails with "Invalid reward." for an invalid entry, "Non-gold reward exceeds Quorbit grant range."
    // for too large an amount, and "Quorbit reward grant rejected." when the grant is refused (gold too,
    // while the account gate is closed). claimId is not used.
    halvicorn::RewardGrantResult TryGrant(const halvicorn::RewardEntry& reward, std::string_view source,
                                          std::string_view claimId) override;
};

}  // namespace quorbit
