#pragma once
// The process's one boot runner: walks a schedule, one entry after another, keeping the state
// and raising the events that Boot exposes.

#include <exception>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/boot/BootSchedule.h"

namespace halvicorn {

class BootRunner {
public:
    // Runs the entries in order; a second run while one is in progress is logged and dropped.
    // The task faults only when an event handler throws.
    static engine::Task<void> RunSchedule(BootSchedule schedule);

    static int CompletedSteps();
    static int TotalSteps();
    static const std::optional<std::string>& CurrentStepName();
    static bool IsRunning();
    static bool IsCompleted();

    static engine::Event<IBootStep&>& OnStepStarting();
    static engine::Event<IBootStep&>& OnStepCompleted();
    static engine::Event<IBootStep&, std::exception_ptr>& OnStepFailed();
    static engine::Event<>& OnAllCompleted();

    static void ResetStatics();
};

}  // namespace halvicorn
