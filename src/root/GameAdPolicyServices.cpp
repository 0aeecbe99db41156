/*
 * Forwards the clock reading, none included, and the watched amount unchanged to the game's static
 * services.
 */
#include "root/GameAdPolicyServices.h"

#include "core/time/ServerTime.h"
#include "progression/SeasonPass.h"

namespace quorbit {

std::optional<std::int64_t> GameAdPolicyServices::TryGetServerUnixSeconds() { return ServerTime::Now(); }

void GameAdPolicyServices::ReportAdWatch(std::int32_t amount) { SeasonPass::ReportAdWatch(amount); }

}  // namespace quorbit
