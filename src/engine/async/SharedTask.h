#pragma once
// SharedTask<T>: one task that any number of coroutines await, such as a load that must run once for
// all who ask. Copies share the task; when it completes, its awaiters resume in the order they began
// waiting, all in the same deferred-calls phase. Awaiting gives const access to the value.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"

namespace engine {

namespace detail {

template <typename T>
struct ConstResult {
    using Type = const T&;
};
template <>
struct ConstResult<void> {
    using Type = void;
};

class SharedTaskCore {
public:
    // Registers a waiting coroutine; the id is for Remove.
    std::uint64_t Add(std::coroutine_handle<> coroutine);
    // Removing an unknown or resumed id does nothing.
    void Remove(std::uint64_t id);
    // Resumes the waiters one by one, so that one whose frame an earlier one destroyed is skipped.
    void ResumeAll();

private:
    std::uint64_t lastId_ = 0;
    std::map<std::uint64_t, std::coroutine_handle<>> waiters_;
};

}  // namespace detail

template <typename T = void>
class SharedTask {
    struct Shared;

public:
    // An empty handle, only to be assigned to.
    SharedTask() = default;
    // Takes over a valid task.
    explicit SharedTask(Task<T> task) : shared_(std::make_shared<Shared>(std::move(task))) {
        std::weak_ptr<detail::SharedTaskCore> core = shared_;
        detail::TaskAccess::State(shared_->task)->SetContinuation([core] {
            if (auto alive = core.lock()) alive->ResumeAll();
        });
    }

    bool IsValid() const { return shared_ != nullptr; }
    bool IsCompleted() const { return shared_->task.IsCompleted(); }
    bool IsFaulted() const { return shared_->task.IsFaulted(); }
    bool IsCanceled() const { return shared_->task.IsCanceled(); }
    // As Task::Result, read-only.
    typename detail::ConstResult<T>::Type Result() const { return shared_->task.Result(); }
    std::exception_ptr Error() const { return shared_->task.Error(); }

    // Destroyed with a frame that is waiting, it stops waiting.
    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (id_ != 0) shared_->Remove(id_);
        }
        bool await_ready() const { return shared_->task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> coroutine) { id_ = shared_->Add(coroutine); }
        typename detail::ConstResult<T>::Type await_resume() const { return shared_->task.Result(); }

    private:
        std::shared_ptr<Shared> shared_;
        std::uint64_t id_ = 0;
    };

    Awaiter operator co_await() const { return Awaiter(shared_); }

private:
    struct Shared : detail::SharedTaskCore {
        explicit Shared(Task<T> owned) : task(std::move(owned)) {}
        Task<T> task;
    };

    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
