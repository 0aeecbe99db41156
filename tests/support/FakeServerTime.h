#pragma once
// A server clock for tests: unknown until a time is set, counting the synchronisations asked of it.
// A SynchronizeAsync while the time is unknown waits until FinishSynchronizations answers it.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/time/IServerTime.h"
#include "engine/async/TaskCompletionSource.h"

namespace testing_support {

class FakeServerTime final : public quorbit::IServerTime {
public:
    bool TryGetUnixSeconds(std::int64_t& seconds) const override {
        if (!now) return false;
        seconds = *now;
        return true;
    }
    void RequestSynchronize() override { ++synchronizeRequests; }
    engine::Task<bool> SynchronizeAsync(int attempts) override {
        synchronizeAttempts.push_back(attempts);
        engine::TaskCompletionSource<bool> source;
        engine::Task<bool> task = source.GetTask();
        if (now) {
            source.SetResult(true);
        } else {
            waiting_.push_back(std::move(source));
        }
        return task;
    }

    // Ends every waiting synchronisation: the time known from then on, or none for a failure.
    void FinishSynchronizations(std::optional<std::int64_t> time) {
        now = time;
        for (engine::TaskCompletionSource<bool>& source : std::exchange(waiting_, {}))
            source.SetResult(now.has_value());
    }

    std::optional<std::int64_t> now;
    int synchronizeRequests = 0;
    // The attempts of every SynchronizeAsync, in call order.
    std::vector<int> synchronizeAttempts;

private:
    std::vector<engine::TaskCompletionSource<bool>> waiting_;
};

}  // namespace testing_support
