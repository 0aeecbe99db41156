/*
 * Presents the static server clock through the game clock interface, as one stateless instance.
 */
#include "online/ServerGameClockAdapter.h"

#include "online/ServerClock.h"

namespace quorbit {

ServerGameClockAdapter& ServerGameClockAdapter::Instance() {
    static ServerGameClockAdapter instance;
    return instance;
}

bool ServerGameClockAdapter::IsTrusted() const { return ServerClock::IsSynchronized(); }

std::optional<halvicorn::UtcTime> ServerGameClockAdapter::TryGetUtcNow() const {
    halvicorn::UtcTime now;
    // The clock reports failure with the epoch in its out parameter; returning none keeps that
    // from passing as a time.
    if (!ServerClock::TryGetUtcNow(now)) return std::nullopt;
    return now;
}

}  // namespace quorbit
