#pragma once
// One piece of start-up work, run by the boot runner.

#include <string>

#include "engine/async/Task.h"

namespace halvicorn {

class IBootStep {
public:
    virtual ~IBootStep() = default;
    // Used in every log line and event of the runner.
    virtual std::string Name() const = 0;
    // Starts the work; the task completes when the step is done or faults with its error.
    virtual engine::Task<void> RunAsync() = 0;
};

}  // namespace halvicorn
