#pragma once
// The offline window of the balance asset: how long an absence must last to be replayed, and the most
// that is replayed. Both are read as at least 0.

#include <algorithm>
#include <cstdint>

namespace quorbit {

class OfflineRewardConfig {
public:
    OfflineRewardConfig() = default;
    OfflineRewardConfig(std::int64_t minimumOfflineSeconds, std::int64_t maximumOfflineSeconds)
        : minimumOfflineSeconds_(minimumOfflineSeconds), maximumOfflineSeconds_(maximumOfflineSeconds) {}

    std::int64_t MinimumOfflineSeconds() const { return std::max<std::int64_t>(minimumOfflineSeconds_, 0); }
    std::int64_t MaximumOfflineSeconds() const { return std::max<std::int64_t>(maximumOfflineSeconds_, 0); }

private:
    std::int64_t minimumOfflineSeconds_ = 0;
    std::int64_t maximumOfflineSeconds_ = 0;
};

}  // namespace quorbit
