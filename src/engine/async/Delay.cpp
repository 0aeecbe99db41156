#include "engine/async/Delay.h"

#include <memory>

#include "engine/core/Scheduler.h"

namespace engine {

Task<void> Delay(double seconds, CancellationToken token) {
    auto state = std::make_shared<detail::TaskState<void>>();
    if (token.IsCancellationRequested()) {
        state->TryCancel();
        return detail::TaskAccess::FromState(state);
    }
    // The timer holds the registration, so firing or dropping the timer also unregisters.
    auto registration = std::make_shared<CancellationRegistration>();
    const TimerHandle timer =
        Scheduler::After(seconds, TimeKind::Real, [state, registration] { state->TrySucceed(); });
    *registration = token.Register([state, timer] {
        state->TryCancel();
        Scheduler::Cancel(timer);
    });
    return detail::TaskAccess::FromState(state);
}

}  // namespace engine
