/*
 * Suspends one coroutine on several task states and returns the index of the one that wakes it.
 * AnyAwaiter first looks for a state that has completed, then registers a continuation on each;
 * the first one delivered records its index, unregisters the rest and resumes the coroutine.
 */
#include "engine/async/WhenAny.h"

#include <cassert>
#include <coroutine>

namespace engine::detail {
namespace {

// Waits on every state at once; the first to complete wins and the others are let go.
class AnyAwaiter {
public:
    explicit AnyAwaiter(const std::vector<std::shared_ptr<TaskStateBase>>& states) : states_(states) {}
    AnyAwaiter(const AnyAwaiter&) = delete;
    AnyAwaiter& operator=(const AnyAwaiter&) = delete;
    ~AnyAwaiter() { Unregister(); }

    bool await_ready() {
        for (std::size_t i = 0; i < states_.size(); ++i) {
            if (states_[i]->Status() != TaskStatus::Pending) {
                winner_ = i;
                return true;
            }
        }
        return false;
    }

    bool await_suspend(std::coroutine_handle<> coroutine) {
        for (std::size_t i = 0; i < states_.size(); ++i) {
            const bool waiting = states_[i]->SetContinuation([this, i, coroutine] {
                winner_ = i;
                // Resuming lets the coroutine finish with this awaiter, so members are touched
                // only before it.
                Unregister();
                coroutine.resume();
            });
            // A state can complete after await_ready looked. If states 0 and 1 are registered and
            // state 2 refuses, winner_ becomes 2, both registrations are dropped, and returning
            // false continues the coroutine at once.
            if (!waiting) {
                winner_ = i;
                Unregister();
                return false;
            }
            registered_ = i + 1;
        }
        return true;
    }

    std::size_t await_resume() const { return winner_; }

private:
    void Unregister() {
        for (std::size_t i = 0; i < registered_; ++i) states_[i]->ClearContinuation();
        registered_ = 0;
    }

    const std::vector<std::shared_ptr<TaskStateBase>>& states_;
    std::size_t registered_ = 0;
    std::size_t winner_ = 0;
};

}  // namespace

Task<std::size_t> WhenAnyOf(std::vector<std::shared_ptr<TaskStateBase>> states) {
    assert(!states.empty() && "WhenAny of no tasks would never complete");
    co_return co_await AnyAwaiter(states);
}

}  // namespace engine::detail
