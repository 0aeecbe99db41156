#pragma once
// The counts of one in-game pool key, as InGameObjectPool::Stats reports them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace quorbit {

struct InGamePoolStats {
    InGamePoolStats(std::string key, std::int32_t created, std::int32_t available, std::int32_t budget,
                    std::int32_t peakActive, std::int32_t spawnDenied)
        : Key(std::move(key)),
          Created(created),
          Available(available),
          Active(std::max(0, created - available)),
          Budget(budget),
          PeakActive(peakActive),
          SpawnDenied(spawnDenied) {}

    std::string Key;
    // Instances ever made for the key.
    std::int32_t Created;
    // Idle instances.
    std::int32_t Available;
    // Created less available, at least 0.
    std::int32_t Active;
    // 0 is unlimited.
    std::int32_t Budget;
    std::int32_t PeakActive;
    // Creations refused by the budget.
    std::int32_t SpawnDenied;
};

}  // namespace quorbit
