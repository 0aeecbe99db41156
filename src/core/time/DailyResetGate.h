#pragma once
// Whether a saved day key is stale, judged by the trusted server day. Main thread only.

#include <optional>
#include <string_view>

#include "framework/idle/DailyPeriod.h"

namespace quorbit {

class DailyResetGate {
public:
    DailyResetGate() = delete;

    // Today's "yyyyMMdd" key (days starting at resetHourUtc:00 UTC) and whether savedKey names another
    // day. Nothing while the server time is unknown, and then the server clock is asked to synchronise.
    static std::optional<halvicorn::DailyPeriod::Evaluation> TryEvaluate(std::string_view savedKey,
                                                                         int resetHourUtc = 0);
};

}  // namespace quorbit
