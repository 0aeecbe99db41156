/*
 * Forwards the time interface to the static server clock and keeps no state of its own.
 */
#include "online/ServerClockTime.h"

#include "online/ServerClock.h"

namespace quorbit {

bool ServerClockTime::TryGetUnixSeconds(std::int64_t& seconds) const {
    // Read into a local so that a failure leaves the caller's value untouched.
    std::int64_t now = 0;
    if (!ServerClock::TryGetUnixSeconds(now)) return false;
    seconds = now;
    return true;
}

void ServerClockTime::RequestSynchronize() { ServerClock::RequestSynchronization(); }

engine::Task<bool> ServerClockTime::SynchronizeAsync(int attempts) { return ServerClock::SynchronizeAsync(attempts); }

}  // namespace quorbit
