#pragma once
// A task that completes after real seconds.

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace engine {

// Completes after the given real seconds, in a timers phase (the time scale does not slow it; 0 or
// less means the next timers phase). Ends cancelled when the token is cancelled first (at once when
// it already is), and its timer is dropped then.
Task<void> Delay(double seconds, CancellationToken token = {});

}  // namespace engine
