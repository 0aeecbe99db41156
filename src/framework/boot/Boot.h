#pragma once
// The start-up sequencer's facade: discovers every declared boot step, orders them and runs
// them once, reporting progress and events for the loading screen.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/boot/IBootStep.h"

namespace halvicorn {

class Boot {
public:
    // CompletedSteps / TotalSteps, or 0 when there are no steps.
    static float Progress();
    static int CompletedSteps();
    // Entries of the schedule: a step started in the background and awaited later counts twice.
    static int TotalSteps();
    static const std::optional<std::string>& CurrentStepName();
    static bool IsRunning();
    // True once a run has ended, an aborted one included.
    static bool IsCompleted();

    // Raised when any entry begins, so a background step raises it at its start and its await.
    static engine::Event<IBootStep&>& OnStepStarting();
    static engine::Event<IBootStep&>& OnStepCompleted();
    static engine::Event<IBootStep&, std::exception_ptr>& OnStepFailed();
    // Raised once when a run ends, also after an abort.
    static engine::Event<>& OnAllCompleted();

    // Discovers the declared steps, builds the schedule and runs it.
    static engine::Task<void> RunAsync();
    // Runs the given steps in list order, each in line; nothing stops the sequence.
    static engine::Task<void> RunAsync(std::vector<std::shared_ptr<IBootStep>> steps);
    // The declared steps in schedule order, as (order, full class name), without running anything.
    static std::vector<std::pair<std::int32_t, std::string>> DiscoverSteps();
};

}  // namespace halvicorn
