#pragma once
// The shared state behind a task: its outcome and the one continuation waiting for it. Any thread
// may complete it; the continuation always runs on the main thread, in a deferred-calls phase.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine::detail {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    virtual ~TaskStateBase() = default;

    // Thread-safe.
    TaskStatus Status() const;
    // Thread-safe. Faults with the error, or cancels when it is a TaskCanceled; false when already completed.
    bool TryFail(std::exception_ptr error);
    // Thread-safe. False when already completed.
    bool TryCancel();

    // Main thread. Registers the call made when the task completes; false (nothing registered)
    // when it has completed already. A task has one awaiter at a time.
    bool SetContinuation(std::function<void()> continuation);
    // Main thread. Drops the registered continuation, if any (its awaiter is gone).
    void ClearContinuation();

    // Main thread. Rethrows a fault, throws TaskCanceled when cancelled; a pending task is a programming error.
    void ThrowIfFailed() const;
    // The fault's error; null unless faulted.
    std::exception_ptr Error() const;

    // Thread-safe. Marks the task as handed to its one Task handle; false when it was already.
    bool HandOut();

protected:
    // Runs store under the lock while pending, then schedules the continuation. False when already completed.
    template <typename Store>
    bool TryComplete(TaskStatus status, Store&& store) {
        bool schedule = false;
        {
            std::lock_guard lock(mutex_);
            if (status_ != TaskStatus::Pending) return false;
            store();
            status_ = status;
            schedule = static_cast<bool>(continuation_);
        }
        if (schedule) ScheduleDelivery();
        return true;
    }

private:
    void ScheduleDelivery();
    void Deliver();

    mutable std::mutex mutex_;
    TaskStatus status_ = TaskStatus::Pending;
    std::exception_ptr error_;
    std::function<void()> continuation_;
    bool handedOut_ = false;
};

template <typename T>
class TaskState final : public TaskStateBase {
public:
    template <typename U>
    bool TrySucceed(U&& value) {
        return TryComplete(TaskStatus::Succeeded, [&] { value_.emplace(std::forward<U>(value)); });
    }
    // Main thread; throws as ThrowIfFailed does.
    T& Value() {
        ThrowIfFailed();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySucceed() {
        return TryComplete(TaskStatus::Succeeded, [] {});
    }
    void Value() const { ThrowIfFailed(); }
};

}  // namespace engine::detail
