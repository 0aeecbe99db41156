#pragma once
// Task<T>: the result of an asynchronous operation (a value, an error or cancellation), written as a
// C++20 coroutine. A task starts eagerly: calling the coroutine runs it until its first wait.
// Whatever completes a task, the coroutine awaiting it resumes on the main thread, in a
// deferred-calls phase of Engine::Tick. Awaiting a task that has completed already goes on at once.
//
// The handle owns the coroutine: destroying a pending task destroys its frame at its current wait,
// together with what it captured. To keep a task running without an owner, pass it to Forget.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/detail/TaskState.h"

namespace engine {

template <typename T = void>
class Task;

namespace detail {

// The engine's combinators reach a task's state through here.
struct TaskAccess {
    template <typename T>
    static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
        return task.state_;
    }
    template <typename T>
    static Task<T> FromState(std::shared_ptr<TaskState<T>> state) {
        return Task<T>(std::coroutine_handle<>{}, std::move(state));
    }
};

template <typename T>
class TaskPromise;

template <typename T>
class TaskPromiseBase {
public:
    Task<T> get_return_object() {
        auto& promise = static_cast<TaskPromise<T>&>(*this);
        return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(promise), state_);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame stays until its handle dies; awaiters are told through the state.
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state_->TryFail(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

template <typename T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    void return_value(T value) { this->state_->TrySucceed(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() { this->state_->TrySucceed(); }
};

// Awaits one task's state. Destroyed with a frame that is waiting, it unregisters, so a later
// completion resumes nothing.
template <typename T, bool MoveResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (registered_) state_->ClearContinuation();
    }

    bool await_ready() const { return state_->Status() != TaskStatus::Pending; }
    bool await_suspend(std::coroutine_handle<> coroutine) {
        registered_ = state_->SetContinuation([coroutine] { coroutine.resume(); });
        return registered_;
    }
    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) {
            state_->Value();
        } else if constexpr (MoveResult) {
            return T(std::move(state_->Value()));
        } else {
            return state_->Value();
        }
    }

private:
    std::shared_ptr<TaskState<T>> state_;
    bool registered_ = false;
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    // An empty handle, only to be assigned to.
    Task() = default;
    Task(Task&& other) noexcept
        : frame_(std::exchange(other.frame_, {})), state_(std::move(other.state_)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Task dying(std::move(*this));
            frame_ = std::exchange(other.frame_, {});
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (frame_) frame_.destroy();
    }

    // False for an empty or moved-from handle; nothing else may be asked of it then.
    bool IsValid() const { return state_ != nullptr; }
    // True once it succeeded, faulted or was cancelled.
    bool IsCompleted() const { return state_->Status() != detail::TaskStatus::Pending; }
    bool IsFaulted() const { return state_->Status() == detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return state_->Status() == detail::TaskStatus::Canceled; }
    // The value of a task that succeeded; rethrows a fault's error, throws TaskCanceled when cancelled.
    // Reading a pending task is a programming error.
    std::add_lvalue_reference_t<T> Result() const { return state_->Value(); }
    // The fault's error; null unless faulted.
    std::exception_ptr Error() const { return state_->Error(); }

    // Awaiting a named task leaves the value in it; awaiting a temporary moves the value out.
    auto operator co_await() const& { return detail::TaskAwaiter<T, false>(state_); }
    auto operator co_await() const&& { return detail::TaskAwaiter<T, true>(state_); }

private:
    friend struct detail::TaskAccess;
    friend class detail::TaskPromiseBase<T>;

    Task(std::coroutine_handle<> frame, std::shared_ptr<detail::TaskState<T>> state)
        : frame_(frame), state_(std::move(state)) {}

    std::coroutine_handle<> frame_;
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
