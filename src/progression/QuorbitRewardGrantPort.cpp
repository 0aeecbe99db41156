/*
 * Turns a reward entry into a wallet credit or a grant service call and reports the outcome as a
 * result. Validity is checked first for both routes, then the type word picks one. Each refusal
 * returns before this code credits anything, so a failure leaves the wallet untouched here.
 */
#include "progression/QuorbitRewardGrantPort.h"

#include <cstdint>
#include <limits>

#include "core/currency/GoldWallet.h"
#include "core/data/EnumNames.h"
#include "core/save/AccountRuntimeGate.h"
#include "progression/RewardGrantService.h"

namespace quorbit {

QuorbitRewardGrantPort& QuorbitRewardGrantPort::Instance() {
    static QuorbitRewardGrantPort instance;
    return instance;
}

halvicorn::RewardGrantResult QuorbitRewardGrantPort::TryGrant(const halvicorn::RewardEntry& reward,
                                                              std::string_view source, std::string_view) {
    using halvicorn::RewardGrantResult;
    if (!reward.IsValid()) return RewardGrantResult::Failure("Invalid reward.");
    if (detail::EqualsIgnoringCase(reward.Type(), "gold") || detail::EqualsIgnoringCase(reward.Type(), "coin")) {
        // The wallet drops gold silently while the gate is closed; the claim must not count as paid.
        if (!AccountRuntimeGate::MutationAllowed()) return RewardGrantResult::Failure("Quorbit reward grant rejected.");
        GoldWallet::Add(reward.Amount(), source);
        return RewardGrantResult::Success();
    }
    // Must come before the cast to 32 bits below: 2,147,483,647 passes, while 2,147,483,648 would
    // turn into a negative amount there. Gold has already returned by now, so its larger sums
    // never meet this limit.
    if (reward.Amount() > std::numeric_limits<std::int32_t>::max()) {
        return RewardGrantResult::Failure("Non-gold reward exceeds Quorbit grant range.");
    }
    if (!RewardGrantService::TryGrant(reward.Type(), static_cast<std::int32_t>(reward.Amount()), false, source)) {
        return RewardGrantResult::Failure("Quorbit reward grant rejected.");
    }
    return RewardGrantResult::Success();
}

}  // namespace quorbit
