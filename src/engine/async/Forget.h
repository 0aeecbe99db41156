#pragma once
// Fire and forget: keeps a task running with no owner and reports its fault to the caller.

#include <exception>
#include <functional>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/TaskCanceled.h"

namespace engine {

using FaultHandler = std::function<void(std::exception_ptr error)>;

namespace detail {

// Owns a task until it completes; Engine::ResetStatics destroys those still pending, with what they captured.
void Detach(Task<void> task);

template <typename T>
Task<void> ObserveFault(Task<T> task, FaultHandler onFault) {
    try {
        co_await task;
    } catch (const TaskCanceled&) {
        // A cancelled task is no failure.
    } catch (...) {
        if (onFault) onFault(std::current_exception());
    }
}

}  // namespace detail

// Keeps the task running until it completes. When it faults, onFault gets the error on the main
// thread, in a deferred-calls phase (at once when it has faulted already); success and cancellation
// pass silently. onFault must not throw.
template <typename T>
void Forget(Task<T> task, FaultHandler onFault = {}) {
    detail::Detach(detail::ObserveFault(std::move(task), std::move(onFault)));
}

}  // namespace engine
