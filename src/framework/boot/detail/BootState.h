#pragma once
// The runner's process-wide state, read through Boot and written by BootRunner.

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/boot/IBootStep.h"

namespace halvicorn::detail {

struct BootState {
    int completedSteps = 0;
    int totalSteps = 0;
    std::optional<std::string> currentStepName;
    bool isRunning = false;
    bool isCompleted = false;
    engine::Event<IBootStep&> onStepStarting;
    engine::Event<IBootStep&> onStepCompleted;
    engine::Event<IBootStep&, std::exception_ptr> onStepFailed;
    engine::Event<> onAllCompleted;
};

BootState& State();

}  // namespace halvicorn::detail
