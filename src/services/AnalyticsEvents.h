#pragma once
// The game's analytics reports. Least form until the adapters land: nothing is reported.

#include <cstdint>

namespace quorbit {

class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;

    // Reports a new highest stage once.
    static void MaxStageReached([[maybe_unused]] std::int32_t stage) {}
};

}  // namespace quorbit
