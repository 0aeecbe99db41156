#pragma once
// The trusted server clock as the game's daily rules see it; the online services provide it.

#include <cstdint>

namespace quorbit {

class IServerTime {
public:
    virtual ~IServerTime() = default;

    // True with the trusted current server time in Unix seconds once synchronised; false (seconds
    // untouched) before that.
    virtual bool TryGetUnixSeconds(std::int64_t& seconds) const = 0;
    // Starts a synchronisation in the background unless one runs or the time is known; never throws.
    virtual void RequestSynchronize() = 0;
};

}  // namespace quorbit
