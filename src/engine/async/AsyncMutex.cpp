/*
 * Hands a single permit from holder to holder through a queue of waiters. A free lock is taken in
 * await_ready without suspending; otherwise await_suspend queues a waiter, and a later Release
 * grants it the permit and posts its resumption. The awaiter and the posted call share the waiter,
 * whose stage tells each what the other has done.
 */
#include "engine/async/AsyncMutex.h"

#include <algorithm>
#include <deque>

#include "engine/core/MainThread.h"

namespace engine {

namespace detail {

struct AsyncMutexWaiter {
    enum class Stage { Queued, Granted, Resumed, Abandoned };
    std::coroutine_handle<> coroutine;
    Stage stage = Stage::Queued;
};

struct AsyncMutexState {
    bool locked = false;
    std::deque<std::shared_ptr<AsyncMutexWaiter>> queue;

    // The permit stays taken while it travels to the next waiter, so a newcomer cannot jump the queue.
    void Release() {
        // The lock opens only with an empty queue. With A holding and B and C queued, A's release
        // grants B while locked stays true; C follows when B releases.
        if (queue.empty()) {
            locked = false;
            return;
        }
        std::shared_ptr<AsyncMutexWaiter> next = queue.front();
        queue.pop_front();
        next->stage = AsyncMutexWaiter::Stage::Granted;
        MainThread::Post([next] {
            // An abandoned waiter's coroutine frame is being destroyed or gone, so its handle must
            // not be resumed.
            if (next->stage != AsyncMutexWaiter::Stage::Granted) return;
            next->stage = AsyncMutexWaiter::Stage::Resumed;
            next->coroutine.resume();
        });
    }
};

}  // namespace detail

using Stage = detail::AsyncMutexWaiter::Stage;

AsyncMutex::Releaser& AsyncMutex::Releaser::operator=(Releaser&& other) noexcept {
    if (this != &other) {
        Release();
        state_ = std::move(other.state_);
    }
    return *this;
}

AsyncMutex::Releaser::~Releaser() { Release(); }

void AsyncMutex::Releaser::Release() {
    // Moving the state out first leaves this Releaser empty, so a second Release, or the
    // destructor after one, does nothing.
    if (auto state = std::move(state_)) state->Release();
}

AsyncMutex::LockAwaiter::~LockAwaiter() {
    if (!waiter_) return;
    if (waiter_->stage == Stage::Queued) {
        auto& queue = state_->queue;
        queue.erase(std::remove(queue.begin(), queue.end(), waiter_), queue.end());
    } else if (waiter_->stage == Stage::Granted) {
        // Marked before the permit moves on, so the call already posted for this waiter does
        // nothing.
        waiter_->stage = Stage::Abandoned;
        state_->Release();
    }
}

bool AsyncMutex::LockAwaiter::await_ready() {
    if (state_->locked) return false;
    state_->locked = true;
    return true;
}

void AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> coroutine) {
    waiter_ = std::make_shared<detail::AsyncMutexWaiter>(detail::AsyncMutexWaiter{coroutine});
    state_->queue.push_back(waiter_);
}

AsyncMutex::Releaser AsyncMutex::LockAwaiter::await_resume() { return Releaser(state_); }

AsyncMutex::AsyncMutex() : state_(std::make_shared<detail::AsyncMutexState>()) {}

AsyncMutex::LockAwaiter AsyncMutex::LockAsync() { return LockAwaiter(state_); }

bool AsyncMutex::IsLocked() const { return state_->locked; }

}  // namespace engine
