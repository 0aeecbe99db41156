#pragma once
// Start-up step, started first in the background and awaited before the player's data is set up:
// holds the boot until the server time is known.

#include "framework/boot/BootStep.h"

namespace quorbit {

class ServerTimeBootStep : public halvicorn::BootStep {
public:
    static constexpr int MaximumAttempts = 5;
    static constexpr int RetryBatchDelayMilliseconds = 3000;

    // Completes once the server clock is synchronised; after each failed batch of attempts it warns,
    // names the last failure's address and cause on a line of its own, and waits before the next.
    // Never fails and never gives up.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
