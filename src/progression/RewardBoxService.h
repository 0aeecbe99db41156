#pragma once
// The flying reward box: whether a box may be offered now, its rolled reward (stars or yellow cores,
// smaller when rewarded adverts are removed), the one offer pending, and its claim. The cooldowns run on
// the trusted server time, kept in PlayerData.RewardBoxNextAvailableUnix (no box before that moment);
// the pending offer lives in memory only, so none is pending after a restart. Main thread only.

#include <cstdint>
#include <optional>

#include "engine/async/Task.h"
#include "progression/RewardBoxOffer.h"

namespace quorbit {

class RewardBoxService {
public:
    // From an offer to the next, claimed or not.
    static constexpr std::int64_t OfferCooldownSeconds = 1800;
    // From a claim to the next offer.
    static constexpr std::int64_t ClaimCooldownSeconds = 21600;

    RewardBoxService() = delete;

    // A new pending offer, its cooldown started and saved. None while an offer is pending or claimed,
    // while the account gate is closed, before the stored moment, or without server time (a
    // synchronisation is then requested).
    static std::optional<RewardBoxOffer> TryCreateOffer();
    // The box was missed or its popup closed without a claim: the offer is no longer pending, unless it
    // is not the pending one or its claim runs. The cooldown stays.
    static void Cancel(const RewardBoxOffer& offer);
    // Pays the pending offer's reward through the service root's currency manager (analytics source
    // "flying_reward_box") once the server time is trusted (RewardClaimGuard), starts the claim cooldown
    // and saves; true when paid. False for an offer that is not the pending one or while its claim runs;
    // a claim refused by the guard, the account gate, a missing server time or a missing currency
    // manager leaves the offer pending. Cancel and new offers wait for the claim to finish.
    static engine::Task<bool> TryClaimAsync(RewardBoxOffer offer);

    // No offer pending or being claimed; ids start again from 1.
    static void ResetStatics();
};

}  // namespace quorbit
