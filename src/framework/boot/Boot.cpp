/*
 * Gives the rest of the program a static view of the shared boot state and two ways to start a
 * run. Discovered steps pass through DiscoverDefinitions and BuildSchedule, while an explicit list
 * is turned into a schedule here; both end in BootRunner::RunSchedule, which updates the state
 * that the getters read.
 */
#include "framework/boot/Boot.h"

#include "framework/boot/BootRunner.h"
#include "framework/boot/BootSchedule.h"
#include "framework/boot/detail/BootState.h"

namespace halvicorn {

float Boot::Progress() {
    const int total = detail::State().totalSteps;
    // Converted before dividing, since integer division would give 0 for 3 of 4 steps instead of
    // 0.75.
    return total == 0 ? 0.0f : static_cast<float>(detail::State().completedSteps) / static_cast<float>(total);
}

int Boot::CompletedSteps() { return detail::State().completedSteps; }
int Boot::TotalSteps() { return detail::State().totalSteps; }
const std::optional<std::string>& Boot::CurrentStepName() { return detail::State().currentStepName; }
bool Boot::IsRunning() { return detail::State().isRunning; }
bool Boot::IsCompleted() { return detail::State().isCompleted; }
engine::Event<IBootStep&>& Boot::OnStepStarting() { return detail::State().onStepStarting; }
engine::Event<IBootStep&>& Boot::OnStepCompleted() { return detail::State().onStepCompleted; }
engine::Event<IBootStep&, std::exception_ptr>& Boot::OnStepFailed() { return detail::State().onStepFailed; }
engine::Event<>& Boot::OnAllCompleted() { return detail::State().onAllCompleted; }

engine::Task<void> Boot::RunAsync() {
    return BootRunner::RunSchedule(BuildSchedule(DiscoverDefinitions(BootStepRegistry::Global())));
}

engine::Task<void> Boot::RunAsync(std::vector<std::shared_ptr<IBootStep>> steps) {
    BootSchedule schedule;
    for (std::size_t k = 0; k < steps.size(); ++k)
        schedule.entries.push_back({static_cast<std::int32_t>(k), EntryKind::Blocking, steps[k].get(), false, ""});
    // Moved only after the loop has read the raw pointers. They stay valid, because the move
    // transfers the shared_ptrs and leaves the step objects where they are.
    schedule.steps = std::move(steps);
    return BootRunner::RunSchedule(std::move(schedule));
}

std::vector<std::pair<std::int32_t, std::string>> Boot::DiscoverSteps() {
    std::vector<std::pair<std::int32_t, std::string>> steps;
    // Lists definitions and not schedule entries, so a deferred step appears once, at its starting
    // order.
    for (const StepDefinition& definition : DiscoverDefinitions(BootStepRegistry::Global()))
        steps.emplace_back(definition.Order, definition.Type->fullName);
    return steps;
}

}  // namespace halvicorn
