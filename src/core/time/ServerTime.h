#pragma once
// The process's slot for the trusted server clock. Until one is installed the server time is unknown,
// so no daily reset happens. Main thread only.

#include <memory>

#include "core/time/IServerTime.h"

namespace quorbit {

class ServerTime {
public:
    ServerTime() = delete;

    // The installed clock, or null.
    static IServerTime* Source();
    // Installs the clock; null removes it.
    static void SetSource(std::shared_ptr<IServerTime> source);

    // No clock.
    static void ResetStatics();
};

}  // namespace quorbit
