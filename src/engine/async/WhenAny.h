#pragma once
// A task over several tasks that completes when the first of them does.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

namespace detail {
Task<std::size_t> WhenAnyOf(std::vector<std::shared_ptr<TaskStateBase>> states);
}

// Completes with the index of the first task to complete, whatever its outcome (the lowest index
// when some have completed already). The tasks stay the caller's, who reads the winner's outcome;
// none of them may be awaited elsewhere meanwhile. The list must not be empty.
template <typename T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    std::vector<std::shared_ptr<detail::TaskStateBase>> states;
    states.reserve(tasks.size());
    for (const Task<T>& task : tasks) states.push_back(detail::TaskAccess::State(task));
    return detail::WhenAnyOf(std::move(states));
}

}  // namespace engine
