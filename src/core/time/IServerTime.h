#pragma once
// The trusted server clock as the game's daily rules see it; the online services provide it.

#include <cstdint>

#include "engine/async/Task.h"

namespace quorbit {

class IServerTime {
public:
    virtual ~IServerTime() = default;

    // True with the trusted current server time in Unix seconds once synchronised; false (seconds
    // untouched) before that.
    virtual bool TryGetUnixSeconds(std::int64_t& seconds) const = 0;
    // Starts a synchronisation in the background unless one runs or the time is known; never throws.
    virtual void RequestSynchronize() = 0;
    // True at once when the time is known; otherwise synchronises (joining one that runs) with up to
    // max(1, attempts) attempts and tells whether the time is known afterwards. Never faults.
    virtual engine::Task<bool> SynchronizeAsync(int attempts) = 0;
};

}  // namespace quorbit
