/*
 * Turns a false result from the identity binding into an exception, which the coroutine's task
 * carries to whoever awaits it.
 */
#include "online/boot/LeaderboardDeviceIdentityBootStep.h"

#include <stdexcept>
#include <string>

#include "online/LeaderboardDeviceIdentity.h"

namespace quorbit {

engine::Task<void> LeaderboardDeviceIdentityBootStep::RunAsync() {
    std::string error;
    if (!LeaderboardDeviceIdentity::ApplyToPlayerSaveBeforeLoad(error))
        throw std::runtime_error("Device-local leaderboard identity could not be applied: " + error);
    co_return;
}

}  // namespace quorbit
