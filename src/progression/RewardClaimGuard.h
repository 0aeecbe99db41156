#pragma once
// Player-initiated claims run only with a trusted server time, so a device clock cannot be used to
// claim early. Main thread only.

#include <functional>

#include "engine/async/Task.h"

namespace quorbit {

class RewardClaimGuard {
public:
    static constexpr int SynchronizeAttempts = 2;

    RewardClaimGuard() = delete;

    // The claim's result, the claim run at once when the server time is known, else after the server
    // clock synchronised (SynchronizeAttempts attempts, joining a synchronisation that runs); the wait
    // resumes on the main thread, so the claim must check its own conditions again. False without
    // running the claim for an empty claim or when the time cannot be verified (with a warning). An
    // error of the claim faults the task.
    static engine::Task<bool> TryExecuteAsync(std::function<bool()> claim);
};

}  // namespace quorbit
