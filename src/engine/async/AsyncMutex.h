#pragma once
// An asynchronous lock with one permit, for coroutines that must not interleave over shared work.
// Waiters are served in the order they asked, each resuming in a deferred-calls phase. Main thread only.

#include <coroutine>
#include <memory>

namespace engine {

namespace detail {
struct AsyncMutexState;
struct AsyncMutexWaiter;
}  // namespace detail

class AsyncMutex {
public:
    // Holds the permit; destroying it (or Release) passes the permit to the next waiter.
    class [[nodiscard]] Releaser {
    public:
        Releaser() = default;
        Releaser(Releaser&& other) noexcept = default;
        Releaser& operator=(Releaser&& other) noexcept;
        Releaser(const Releaser&) = delete;
        Releaser& operator=(const Releaser&) = delete;
        ~Releaser();

        void Release();

    private:
        friend class AsyncMutex;
        explicit Releaser(std::shared_ptr<detail::AsyncMutexState> state) : state_(std::move(state)) {}
        std::shared_ptr<detail::AsyncMutexState> state_;
    };

    // co_await gives the Releaser. Destroyed with a frame that is waiting, it leaves the queue, or
    // passes on a permit that it was given but had not resumed with yet.
    class [[nodiscard]] LockAwaiter {
    public:
        LockAwaiter(const LockAwaiter&) = delete;
        LockAwaiter& operator=(const LockAwaiter&) = delete;
        ~LockAwaiter();

        bool await_ready();
        void await_suspend(std::coroutine_handle<> coroutine);
        Releaser await_resume();

    private:
        friend class AsyncMutex;
        explicit LockAwaiter(std::shared_ptr<detail::AsyncMutexState> state) : state_(std::move(state)) {}
        std::shared_ptr<detail::AsyncMutexState> state_;
        std::shared_ptr<detail::AsyncMutexWaiter> waiter_;
    };

    AsyncMutex();
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;

    // Takes the permit at once when it is free, else waits behind earlier callers.
    LockAwaiter LockAsync();
    bool IsLocked() const;

private:
    std::shared_ptr<detail::AsyncMutexState> state_;
};

}  // namespace engine
