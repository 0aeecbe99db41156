#pragma once
// Least form until the account popups land: the start-up hand-off, the login block and its
// resolution, as far as the service root drives them. A block is recorded and logged but takes no
// runtime-gate hold, since nothing could lift it yet. Main thread only.

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace quorbit {

class AccountSessionSecurity {
public:
    // (code, retry-after seconds, message) of each block.
    using LoginBlockedEvent = engine::Event<const std::string&, int, const std::string&>;

    AccountSessionSecurity() = delete;

    // Marks a start-up hand-off pending; returns its generation (1, 2, …).
    static int BeginStartupHandoff();
    // Ends the pending hand-off and sets the generation counter to the given value.
    static void ResetStartupHandoff(int generation);
    static bool IsStartupHandoffPending();

    // Blocks the login with the code ("backend_error" when blank) and max(0, retryAfterSeconds); logs
    // "[AccountSession] Login blocked (code), retryAfter=Ns." and raises LoginBlocked.
    static void BlockLogin(const std::string& errorCode, int retryAfterSeconds, const std::string& message);
    static bool IsLoginBlocked();
    // Lifts the block; nothing without one.
    static void ResolveLoginBlock();
    static LoginBlockedEvent& LoginBlocked();

    // Completes a login the server accepted: ends the pending hand-off; true once it is complete.
    static engine::Task<bool> CompleteAcceptedLoginAsync();

    // No hand-off, no block, generation 0; LoginBlocked keeps its handlers.
    static void ResetStatics();
};

}  // namespace quorbit
