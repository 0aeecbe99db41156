#pragma once
// The process's slot for the trusted server clock. Until one is installed the server time is unknown,
// so no daily reset happens. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/time/IServerTime.h"

namespace quorbit {

class ServerTime {
public:
    ServerTime() = delete;

    // The installed clock, or null.
    static IServerTime* Source();
    // Installs the clock; null removes it.
    static void SetSource(std::shared_ptr<IServerTime> source);
    // The trusted time in Unix seconds; none without a clock or before it has the time.
    static std::optional<std::int64_t> Now();
    // As Now, asking the clock to synchronise when it has no time yet.
    static std::optional<std::int64_t> NowOrSynchronize();

    // No clock.
    static void ResetStatics();
};

}  // namespace quorbit
