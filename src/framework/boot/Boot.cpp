#include "framework/boot/Boot.h"

#include "framework/boot/BootRunner.h"
#include "framework/boot/BootSchedule.h"

namespace halvicorn {

float Boot::Progress() {
    const int total = BootRunner::TotalSteps();
    return total == 0 ? 0.0f : static_cast<float>(BootRunner::CompletedSteps()) / static_cast<float>(total);
}

int Boot::CompletedSteps() { return BootRunner::CompletedSteps(); }
int Boot::TotalSteps() { return BootRunner::TotalSteps(); }
const std::optional<std::string>& Boot::CurrentStepName() { return BootRunner::CurrentStepName(); }
bool Boot::IsRunning() { return BootRunner::IsRunning(); }
bool Boot::IsCompleted() { return BootRunner::IsCompleted(); }
engine::Event<IBootStep&>& Boot::OnStepStarting() { return BootRunner::OnStepStarting(); }
engine::Event<IBootStep&>& Boot::OnStepCompleted() { return BootRunner::OnStepCompleted(); }
engine::Event<IBootStep&, std::exception_ptr>& Boot::OnStepFailed() { return BootRunner::OnStepFailed(); }
engine::Event<>& Boot::OnAllCompleted() { return BootRunner::OnAllCompleted(); }

engine::Task<void> Boot::RunAsync() {
    return BootRunner::RunSchedule(BuildSchedule(DiscoverDefinitions(BootStepRegistry::Global())));
}

engine::Task<void> Boot::RunAsync(std::vector<std::shared_ptr<IBootStep>> steps) {
    BootSchedule schedule;
    for (std::size_t k = 0; k < steps.size(); ++k)
        schedule.entries.push_back({static_cast<std::int32_t>(k), EntryKind::Blocking, steps[k].get(), false, ""});
    schedule.steps = std::move(steps);
    return BootRunner::RunSchedule(std::move(schedule));
}

std::vector<std::pair<std::int32_t, std::string>> Boot::DiscoverSteps() {
    std::vector<std::pair<std::int32_t, std::string>> steps;
    for (const StepDefinition& definition : DiscoverDefinitions(BootStepRegistry::Global()))
        steps.emplace_back(definition.Order, definition.Type->fullName);
    return steps;
}

}  // namespace halvicorn
