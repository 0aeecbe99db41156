/*
 * Settles the time question first and calls the claim last, so a failed synchronisation leaves
 * everything the claim would change untouched.
 */
#include "progression/RewardClaimGuard.h"

#include "core/time/ServerTime.h"
#include "engine/core/Log.h"

namespace quorbit {

engine::Task<bool> RewardClaimGuard::TryExecuteAsync(std::function<bool()> claim) {
    if (!claim) co_return false;
    if (!ServerTime::Now()) {
        bool synchronized = false;
        // Without a clock source the flag stays false and the claim is refused too.
        if (IServerTime* clock = ServerTime::Source())
            synchronized = co_await clock->SynchronizeAsync(SynchronizeAttempts);
        if (!synchronized) {
            engine::Log::Warning("[RewardClaim] Server time verification failed. Reward was not granted.");
            co_return false;
        }
    }
    co_return claim();
}

}  // namespace quorbit
