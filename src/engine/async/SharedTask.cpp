/*
 * Keeps suspended coroutines by rising id, so taking the first entry each time resumes them in
 * waiting order.
 */
#include "engine/async/SharedTask.h"

namespace engine::detail {

std::uint64_t SharedTaskCore::Add(std::coroutine_handle<> coroutine) {
    const std::uint64_t id = ++lastId_;
    waiters_.emplace(id, coroutine);
    return id;
}

void SharedTaskCore::Remove(std::uint64_t id) { waiters_.erase(id); }

void SharedTaskCore::ResumeAll() {
    while (!waiters_.empty()) {
        auto first = waiters_.begin();
        const std::coroutine_handle<> coroutine = first->second;
        // Erased before resuming, so the awaiter's later Remove finds nothing.
        waiters_.erase(first);
        coroutine.resume();
    }
}

}  // namespace engine::detail
