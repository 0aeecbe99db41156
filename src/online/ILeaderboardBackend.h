#pragma once
// The leaderboard's connection to a backend: the start-up login, which never throws.

#include <string>

#include "engine/async/Task.h"

namespace quorbit {

// The outcome of a warm-up login.
struct LeaderboardWarmUpResult {
    bool success = false;
    std::string errorCode;
    std::string message;
    int retryAfterSeconds = 0;
};

class ILeaderboardBackend {
public:
    virtual ~ILeaderboardBackend() = default;

    // Logs in or reuses the stored token; failures come back as a result, never as an error.
    virtual engine::Task<LeaderboardWarmUpResult> WarmUpAsync() = 0;
};

}  // namespace quorbit
