#pragma once
// A server clock for tests: unknown until a time is set, counting the synchronisations asked of it.

#include <cstdint>
#include <optional>

#include "core/time/IServerTime.h"

namespace testing_support {

class FakeServerTime final : public quorbit::IServerTime {
public:
    bool TryGetUnixSeconds(std::int64_t& seconds) const override {
        if (!now) return false;
        seconds = *now;
        return true;
    }
    void RequestSynchronize() override { ++synchronizeRequests; }

    std::optional<std::int64_t> now;
    int synchronizeRequests = 0;
};

}  // namespace testing_support
