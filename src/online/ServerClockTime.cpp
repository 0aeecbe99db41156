#include "online/ServerClockTime.h"

#include "engine/async/Forget.h"
#include "online/ServerClock.h"

namespace quorbit {

bool ServerClockTime::TryGetUnixSeconds(std::int64_t& seconds) const {
    std::int64_t now = 0;
    if (!ServerClock::TryGetUnixSeconds(now)) return false;
    seconds = now;
    return true;
}

void ServerClockTime::RequestSynchronize() {
    if (!ServerClock::IsSynchronized()) engine::Forget(ServerClock::SynchronizeAsync(1));
}

}  // namespace quorbit
