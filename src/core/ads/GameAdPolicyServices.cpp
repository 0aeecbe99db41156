/*
 * Supplies the advert cooldown's cross-restart check with the reading of ServerTime, passed on
 * unaltered.
 */
#include "core/ads/GameAdPolicyServices.h"

#include "core/time/ServerTime.h"

namespace quorbit {

std::optional<std::int64_t> GameAdPolicyServices::TryGetServerUnixSeconds() {
    return ServerTime::Now();
}

}  // namespace quorbit
