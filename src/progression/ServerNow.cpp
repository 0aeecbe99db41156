/*
 * Asks the installed clock for its time and turns a missing clock or a refusal into none; the
 * second function then also requests a synchronisation.
 */
#include "progression/ServerNow.h"

#include "core/time/ServerTime.h"

namespace quorbit {

std::optional<std::int64_t> ServerNow() {
    std::int64_t now = 0;
    const IServerTime* source = ServerTime::Source();
    if (source && source->TryGetUnixSeconds(now)) return now;
    return std::nullopt;
}

std::optional<std::int64_t> ServerNowOrSynchronize() {
    std::optional<std::int64_t> now = ServerNow();
    if (IServerTime* source = ServerTime::Source(); !now && source) source->RequestSynchronize();
    return now;
}

}  // namespace quorbit
