#pragma once
// A task over several tasks that completes when all of them have.

#include <exception>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCanceled.h"

namespace engine {

namespace detail {
template <typename T>
struct WhenAllResult {
    using Type = std::vector<T>;
};
template <>
struct WhenAllResult<void> {
    using Type = void;
};
}  // namespace detail

// Completes once every task has completed, never earlier. Faults with the first error in list
// order when any faulted; otherwise ends cancelled when any was cancelled; otherwise gives the values
// in list order (nothing for Task<void>). An empty list completes at once.
template <typename T>
Task<typename detail::WhenAllResult<T>::Type> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    bool canceled = false;
    for (const Task<T>& task : tasks) {
        try {
            co_await task;
        } catch (const TaskCanceled&) {
            canceled = true;
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
    if (canceled) throw TaskCanceled();
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> values;
        values.reserve(tasks.size());
        for (const Task<T>& task : tasks) values.push_back(std::move(task.Result()));
        co_return values;
    }
}

}  // namespace engine
