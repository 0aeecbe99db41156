#pragma once
// The producing side of a task, for callback APIs. Copies share one task; any thread may complete
// it and the first outcome wins. Awaiters still resume on the main thread.

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/async/Task.h"

namespace engine {

namespace detail {

template <typename T>
class CompletionSourceBase {
public:
    // The task this source completes; there is one, handed out once.
    Task<T> GetTask() {
        if (!state_->HandOut()) throw std::logic_error("TaskCompletionSource: the task was handed out already");
        return TaskAccess::FromState(state_);
    }

    // Faults the task; false (and nothing changes) when it has completed already.
    bool TrySetException(std::exception_ptr error) { return state_->TryFail(std::move(error)); }
    // Cancels the task; false when it has completed already.
    bool TrySetCanceled() { return state_->TryCancel(); }
    // As the Try forms, but completing twice throws std::logic_error.
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetCanceled() { Require(TrySetCanceled()); }

protected:
    static void Require(bool completed) {
        if (!completed) throw std::logic_error("TaskCompletionSource: the task has completed already");
    }

    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

}  // namespace detail

template <typename T = void>
class TaskCompletionSource : public detail::CompletionSourceBase<T> {
public:
    // Gives the task its value; false when it has completed already.
    bool TrySetResult(T value) { return this->state_->TrySucceed(std::move(value)); }
    void SetResult(T value) { this->Require(TrySetResult(std::move(value))); }
};

template <>
class TaskCompletionSource<void> : public detail::CompletionSourceBase<void> {
public:
    // Completes the task successfully; false when it has completed already.
    bool TrySetResult() { return state_->TrySucceed(); }
    void SetResult() { Require(TrySetResult()); }
};

}  // namespace engine
