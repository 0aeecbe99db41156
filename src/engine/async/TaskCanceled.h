#pragma once
// Thrown when the outcome of a cancelled task is read; a coroutine that lets it escape ends cancelled.

#include <stdexcept>

namespace engine {

class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("The task was cancelled.") {}
};

}  // namespace engine
