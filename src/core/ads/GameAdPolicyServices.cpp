#include "core/ads/GameAdPolicyServices.h"

#include "core/time/ServerTime.h"

namespace quorbit {

std::optional<std::int64_t> GameAdPolicyServices::TryGetServerUnixSeconds() {
    std::int64_t seconds = 0;
    if (const IServerTime* source = ServerTime::Source(); source && source->TryGetUnixSeconds(seconds)) return seconds;
    return std::nullopt;
}

}  // namespace quorbit
