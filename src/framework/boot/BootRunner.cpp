#include "framework/boot/BootRunner.h"

#include <map>

#include "engine/async/Forget.h"
#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "framework/boot/detail/BootState.h"
#include "framework/save/Save.h"

namespace halvicorn {

detail::BootState& detail::State() {
    static BootState state;
    return state;
}

namespace {

using InFlight = std::map<IBootStep*, std::pair<std::shared_ptr<IBootStep>, engine::Task<void>>>;

engine::Task<void> Faulted(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}

// Calls RunAsync at once; an error thrown by the call itself becomes a faulted task.
engine::Task<void> StartDetached(IBootStep& step) {
    try {
        return step.RunAsync();
    } catch (...) {
        return Faulted(std::current_exception());
    }
}

// Holds the step until its task is over: the task's frame may still refer to it.
engine::Task<void> KeepAlive([[maybe_unused]] std::shared_ptr<IBootStep> step, engine::Task<void> task) {
    co_await task;
}

// Background tasks an abort left behind are not awaited; only a later fault is reported.
void ObserveOrphans(InFlight& inFlight) {
    for (auto& [raw, entry] : inFlight) {
        auto& [step, task] = entry;
        if (!task.IsValid()) continue;
        engine::Forget(KeepAlive(step, std::move(task)), [name = step->Name()](std::exception_ptr error) {
            engine::Log::Error("[Halvicorn.Boot] " + name +
                               " FAILED after the sequence ended: " + engine::ErrorMessage(error));
        });
    }
    inFlight.clear();
}

std::shared_ptr<IBootStep> Owner(const BootSchedule& schedule, const IBootStep* step) {
    for (const auto& owned : schedule.steps)
        if (owned.get() == step) return owned;
    return nullptr;
}

}  // namespace

engine::Task<void> BootRunner::RunSchedule(BootSchedule schedule) {
    detail::BootState& s = detail::State();
    if (s.isRunning) {
        engine::Log::Warning("[Halvicorn.Boot] RunAsync called while already running. Ignoring.");
        co_return;
    }
    s.isRunning = true;
    s.isCompleted = false;
    s.completedSteps = 0;
    s.totalSteps = static_cast<int>(schedule.entries.size());
    s.currentStepName.reset();
    InFlight inFlight;
    const std::string total = std::to_string(s.totalSteps);
    engine::Log::Info("[Halvicorn.Boot] Starting boot sequence — " + total + " step(s).");

    // The steps' saves are held while the run goes on without waiting and written as one before it
    // waits or ends, so no frame starts with a save unwritten.
    Save::HoldSaves();
    try {
        for (std::size_t i = 0; i < schedule.entries.size(); ++i) {
            const ScheduleEntry& entry = schedule.entries[i];
            IBootStep& step = *entry.Step;
            s.currentStepName = step.Name();
            const std::string prefix = "[Halvicorn.Boot] (" + std::to_string(i + 1) + "/" + total + ") " + step.Name();
            engine::Task<void> task;
            switch (entry.Kind) {
                case EntryKind::Start:
                    engine::Log::Info(prefix + " starting in background…");
                    s.onStepStarting.Raise(step);
                    inFlight[&step] = {Owner(schedule, &step), StartDetached(step)};
                    s.completedSteps = static_cast<int>(i + 1);
                    continue;
                case EntryKind::Await: {
                    engine::Log::Info(prefix + " awaiting…");
                    s.onStepStarting.Raise(step);
                    // A step whose start is missing counts as already completed.
                    auto found = inFlight.extract(&step);
                    if (!found.empty()) task = std::move(found.mapped().second);
                    break;
                }
                case EntryKind::Blocking:
                    engine::Log::Info(prefix + " starting…");
                    s.onStepStarting.Raise(step);
                    task = StartDetached(step);
                    break;
            }

            std::exception_ptr error;
            const bool waits = task.IsValid() && !task.IsCompleted();
            try {
                // A save handler's error fails the step the run waits for, as a step's own save would.
                if (waits) Save::ReleaseSaves();
                if (task.IsValid()) co_await task;
            } catch (...) {
                error = std::current_exception();
            }
            if (waits) Save::HoldSaves();
            if (!error) {
                s.completedSteps = static_cast<int>(i + 1);
                engine::Log::Info(prefix + " OK");
                s.onStepCompleted.Raise(step);
                continue;
            }
            engine::Log::Error(prefix + " FAILED: " + engine::ErrorMessage(error));
            s.onStepFailed.Raise(step, error);
            if (entry.StopOnFailure) {
                engine::Log::Error("[Halvicorn.Boot] Aborting (StopOnFailure).");
                break;
            }
            s.completedSteps = static_cast<int>(i + 1);
        }
    } catch (...) {
        Save::ReleaseSaves();
        throw;
    }
    Save::ReleaseSaves();

    ObserveOrphans(inFlight);
    s.currentStepName.reset();
    s.isRunning = false;
    s.isCompleted = true;
    engine::Log::Info("[Halvicorn.Boot] Boot sequence complete.");
    s.onAllCompleted.Raise();
}

void BootRunner::ResetStatics() {
    detail::BootState& s = detail::State();
    s.onStepStarting.Clear();
    s.onStepCompleted.Clear();
    s.onStepFailed.Clear();
    s.onAllCompleted.Clear();
    s.completedSteps = 0;
    s.totalSteps = 0;
    s.currentStepName.reset();
    s.isRunning = false;
    s.isCompleted = false;
}

ENGINE_REGISTER_STATICS(Framework, &BootRunner::ResetStatics);

}  // namespace halvicorn
