#include "core/time/DailyResetGate.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/time/ServerTime.h"

namespace quorbit {

std::optional<halvicorn::DailyPeriod::Evaluation> DailyResetGate::TryEvaluate(std::string_view savedKey,
                                                                              int resetHourUtc) {
    IServerTime* source = ServerTime::Source();
    if (source == nullptr) return std::nullopt;
    std::int64_t now = 0;
    if (!source->TryGetUnixSeconds(now)) {
        source->RequestSynchronize();
        return std::nullopt;
    }
    std::string currentKey =
        halvicorn::DailyPeriod(resetHourUtc).Key(halvicorn::UtcTimeFromUnixSeconds(static_cast<double>(now)));
    const bool shouldReset = savedKey != currentKey;
    return halvicorn::DailyPeriod::Evaluation{std::move(currentKey), shouldReset};
}

}  // namespace quorbit
