#include "core/time/DailyResetGate.h"

#include <cstdint>

#include "core/time/ServerTime.h"

namespace quorbit {
namespace {

// The server time as the daily rules' clock: trusted once it has the time, asking for a synchronisation
// while it has none.
class ServerTimeClock final : public halvicorn::IGameClock {
public:
    bool IsTrusted() const override { return ServerTime::NowOrSynchronize().has_value(); }
    std::optional<halvicorn::UtcTime> TryGetUtcNow() const override {
        const std::optional<std::int64_t> now = ServerTime::Now();
        if (!now) return std::nullopt;
        return halvicorn::UtcTimeFromUnixSeconds(static_cast<double>(*now));
    }
};

}  // namespace

std::optional<halvicorn::DailyPeriod::Evaluation> DailyResetGate::TryEvaluate(std::string_view savedKey,
                                                                              int resetHourUtc) {
    const ServerTimeClock clock;
    return halvicorn::DailyPeriod(resetHourUtc).TryEvaluate(&clock, savedKey);
}

}  // namespace quorbit
