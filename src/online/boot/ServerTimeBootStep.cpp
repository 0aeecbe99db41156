/*
 * Loops over batches of synchronisation attempts until one succeeds, logging two warnings and
 * pausing after each failure.
 */
#include "online/boot/ServerTimeBootStep.h"

#include "engine/async/Delay.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "online/ServerClock.h"

namespace quorbit {

engine::Task<void> ServerTimeBootStep::RunAsync() {
    for (;;) {
        // Not in the loop's condition: GCC 12 mis-compiles a co_await there.
        const bool synchronized = co_await ServerClock::SynchronizeAsync(MaximumAttempts);
        if (synchronized) co_return;
        engine::Log::Warning(engine::Format(
            "[ServerTime] Failed to reach /v1/time after {0} attempts. Retrying before game entry.", MaximumAttempts));
        engine::Log::Warning("[ServerTime] Last failure: " + ServerClock::LastFailure());
        // 3000 / 1000.0 is a pause of 3 seconds. If another caller synchronises the clock
        // meanwhile, the next pass completes without a request.
        co_await engine::Delay(RetryBatchDelayMilliseconds / 1000.0);
    }
}

}  // namespace quorbit
