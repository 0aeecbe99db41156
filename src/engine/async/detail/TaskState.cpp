/*
 * Settles a task once and hands its outcome to the awaiter. One mutex guards status, error and
 * continuation: a completing call writes only while the status is pending and, if a continuation
 * is registered, posts Deliver to the main thread, which takes it out and runs it.
 */
#include "engine/async/detail/TaskState.h"

#include <cassert>

#include "engine/async/TaskCanceled.h"
#include "engine/core/MainThread.h"

namespace engine::detail {

TaskStatus TaskStateBase::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool TaskStateBase::TryFail(std::exception_ptr error) {
    assert(error && "a task faults with an error");
    try {
        // Rethrowing reveals the type behind the pointer, so a TaskCanceled ends the task
        // cancelled rather than faulted.
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {
        return TryCancel();
    } catch (...) {
        return TryComplete(TaskStatus::Faulted, [&] { error_ = std::move(error); });
    }
}

bool TaskStateBase::TryCancel() {
    return TryComplete(TaskStatus::Canceled, [] {});
}

bool TaskStateBase::SetContinuation(std::function<void()> continuation) {
    std::lock_guard lock(mutex_);
    // Checked under the lock that completion takes, so a continuation is either seen by the
    // completing thread or refused here.
    if (status_ != TaskStatus::Pending) return false;
    assert(!continuation_ && "a task has one awaiter at a time; share it through SharedTask");
    continuation_ = std::move(continuation);
    return true;
}

void TaskStateBase::ClearContinuation() {
    // Declared before the lock, so what the continuation captured is destroyed after the mutex is
    // released.
    std::function<void()> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(continuation_);
}

void TaskStateBase::ThrowIfFailed() const {
    std::lock_guard lock(mutex_);
    assert(status_ != TaskStatus::Pending && "the outcome of a pending task was read");
    if (status_ == TaskStatus::Faulted) std::rethrow_exception(error_);
    if (status_ == TaskStatus::Canceled) throw TaskCanceled();
}

std::exception_ptr TaskStateBase::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool TaskStateBase::HandOut() {
    std::lock_guard lock(mutex_);
    return !std::exchange(handedOut_, true);
}

// The completing thread may be any thread, and the awaiter may be gone by the time the main thread
// gets here, so the continuation is looked up again on the main thread rather than captured now.
void TaskStateBase::ScheduleDelivery() {
    MainThread::Post([self = shared_from_this()] { self->Deliver(); });
}

void TaskStateBase::Deliver() {
    std::function<void()> continuation;
    {
        std::lock_guard lock(mutex_);
        continuation.swap(continuation_);
    }
    // Called with the mutex free, because the resumed coroutine reads the outcome and that locks
    // it again.
    if (continuation) continuation();
}

}  // namespace engine::detail
