#include "engine/core/Scheduler.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Timer {
    double due = 0;
    double interval = 0;
    bool repeating = false;
    TimeKind kind = TimeKind::Scaled;
    std::function<void()> call;
};

struct DueTimer {
    double due;
    std::uint64_t id;
};

struct State {
    std::map<std::uint64_t, Timer> timers;
    std::uint64_t lastId = 0;
    // Kept between frames so that collecting the due timers does not allocate.
    std::vector<DueTimer> due;
};

State& S() {
    static State state;
    return state;
}

double Now(TimeKind kind) { return kind == TimeKind::Scaled ? Time::TimeSinceStart() : Time::RealtimeSinceStartup(); }

TimerHandle Schedule(Timer timer) {
    const std::uint64_t id = ++S().lastId;
    S().timers.emplace(id, std::move(timer));
    return TimerHandle{id};
}

}  // namespace

TimerHandle Scheduler::After(double seconds, TimeKind kind, std::function<void()> call) {
    return Schedule(Timer{Now(kind) + std::max(0.0, seconds), 0, false, kind, std::move(call)});
}

TimerHandle Scheduler::Every(double interval, TimeKind kind, std::function<void()> call, double firstDelay) {
    return Schedule(Timer{Now(kind) + std::max(0.0, firstDelay), std::max(0.0, interval), true, kind, std::move(call)});
}

void Scheduler::Cancel(TimerHandle handle) { S().timers.erase(handle.id); }

bool Scheduler::IsScheduled(TimerHandle handle) { return S().timers.count(handle.id) != 0; }

void Scheduler::Update() {
    // Taken out for the frame: a call may reset the scheduler.
    std::vector<DueTimer> due = std::move(S().due);
    due.clear();
    for (const auto& [id, timer] : S().timers)
        if (timer.due <= Now(timer.kind)) due.push_back({timer.due, id});
    std::sort(due.begin(), due.end(),
              [](const DueTimer& a, const DueTimer& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });

    for (const DueTimer& entry : due) {
        auto it = S().timers.find(entry.id);
        if (it == S().timers.end()) continue;  // cancelled by an earlier call
        // Moved out for the call, which may cancel its timer or reset the scheduler; a repeating
        // call is moved back afterwards, so a frame copies no callable.
        std::function<void()> call = std::exchange(it->second.call, nullptr);
        const bool repeating = it->second.repeating;
        if (repeating) {
            // Each timer is collected at most once per frame, so one that fell behind
            // catches up a call per frame.
            it->second.due += it->second.interval;
        } else {
            S().timers.erase(it);
        }
        call();
        if (!repeating) continue;
        // An empty call is still this timer's; a reset may have reused its id for another.
        if (auto back = S().timers.find(entry.id); back != S().timers.end() && !back->second.call)
            back->second.call = std::move(call);
    }
    S().due = std::move(due);
}

void Scheduler::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Calls, &Scheduler::ResetStatics);

}  // namespace engine
