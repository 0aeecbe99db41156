#include "core/time/DailyResetGate.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/time/ServerTime.h"

namespace quorbit {

std::optional<halvicorn::DailyPeriod::Evaluation> DailyResetGate::TryEvaluate(std::string_view savedKey,
                                                                              int resetHourUtc) {
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    if (!now) return std::nullopt;
    std::string currentKey =
        halvicorn::DailyPeriod(resetHourUtc).Key(halvicorn::UtcTimeFromUnixSeconds(static_cast<double>(*now)));
    const bool shouldReset = savedKey != currentKey;
    return halvicorn::DailyPeriod::Evaluation{std::move(currentKey), shouldReset};
}

}  // namespace quorbit
