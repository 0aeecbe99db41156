#pragma once
// Least form until the leaderboards land: the facade over one backend, as far as the start-up login.

#include <memory>
#include <utility>

#include "online/ILeaderboardBackend.h"

namespace quorbit {

class LeaderboardService {
public:
    // backend must not be null.
    explicit LeaderboardService(std::shared_ptr<ILeaderboardBackend> backend) : backend_(std::move(backend)) {}

    // Logs in to the backend or reuses the stored token.
    engine::Task<LeaderboardWarmUpResult> WarmUpAsync() { return backend_->WarmUpAsync(); }

private:
    std::shared_ptr<ILeaderboardBackend> backend_;
};

}  // namespace quorbit
