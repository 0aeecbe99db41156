#pragma once
// How long an absence must last to be credited, and the most that is credited.

#include <algorithm>
#include <cstdint>

namespace halvicorn {

class OfflineWindowPolicy {
public:
    // A negative minimum becomes 0; a maximum below the minimum becomes the minimum.
    OfflineWindowPolicy(std::int64_t minimumSeconds, std::int64_t maximumSeconds)
        : minimumSeconds_(std::max<std::int64_t>(0, minimumSeconds)),
          maximumSeconds_(std::max(minimumSeconds_, maximumSeconds)) {}

    std::int64_t MinimumSeconds() const { return minimumSeconds_; }
    std::int64_t MaximumSeconds() const { return maximumSeconds_; }

private:
    std::int64_t minimumSeconds_;
    std::int64_t maximumSeconds_;
};

}  // namespace halvicorn
