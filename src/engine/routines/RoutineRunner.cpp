#include "engine/routines/RoutineRunner.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;  // valid while the entry lives: owners stop their routines before they die
    detail::RoutineCoroutine root;
    bool resuming = false;
    bool stopped = false;

    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        if (root) root.destroy();
    }
};

struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    // While a walk over entries is open, stopped entries stay in place and are swept when it closes.
    int walks = 0;
    bool sweep = false;
    std::uint64_t lastId = 0;
    std::uint64_t framePass = 0;
    std::uint64_t endOfFramePass = 0;
};

State& S() {
    static State state;
    return state;
}

// Frees the stopped entries. They leave the list before they die, because freeing a routine's frame runs
// destructors that may start or stop routines.
void Sweep() {
    auto& entries = S().entries;
    const auto firstGone = std::stable_partition(entries.begin(), entries.end(),
                                                 [](const auto& e) { return !e->stopped || e->resuming; });
    std::vector<std::shared_ptr<Entry>> gone(std::make_move_iterator(firstGone),
                                             std::make_move_iterator(entries.end()));
    entries.erase(firstGone, entries.end());
}

void Forget() {
    if (S().walks > 0)
        S().sweep = true;
    else
        Sweep();
}

// Walks the entries present when it begins, by index, so entries started meanwhile wait for a later walk
// and stopped ones stay in place until it ends.
template <typename Visit>
void Walk(Visit&& visit) {
    auto& state = S();
    ++state.walks;
    for (std::size_t i = 0, count = state.entries.size(); i < count; ++i) {
        const std::shared_ptr<Entry> entry = state.entries[i];
        if (!entry->stopped) visit(entry);
    }
    if (--state.walks == 0 && std::exchange(state.sweep, false)) Sweep();
}

// Marks the entry stopped; frees it now unless one of its steps is on the stack.
void StopEntry(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    if (!entry.resuming) Forget();
}

detail::RoutineCoroutine Leaf(detail::RoutineCoroutine routine) {
    while (routine.promise().wait.kind == detail::WaitKind::Nested && routine.promise().nested)
        routine = routine.promise().nested;
    return routine;
}

void LogFailure(const Entry& entry, const std::string& what) {
    Log::Error("[Engine] Routine on '" + entry.owner->GetGameObject().Name() + "' failed: " + what);
}

// Runs one step of the entry's innermost routine, then frees the entry if it ended or was stopped.
void Step(const std::shared_ptr<Entry>& entry, detail::RoutineCoroutine leaf) {
    entry->resuming = true;
    leaf.resume();
    entry->resuming = false;
    if (entry->stopped) {
        Forget();
        return;
    }
    if (!entry->root.done()) return;
    if (std::exception_ptr error = entry->root.promise().error) LogFailure(*entry, ErrorMessage(error));
    entry->stopped = true;
    Forget();
}

bool Due(detail::RoutineWait& wait, bool endOfFrame) {
    using detail::WaitKind;
    if (wait.kind == WaitKind::EndOfFrame) return endOfFrame && wait.pass < S().endOfFramePass;
    if (endOfFrame || wait.pass >= S().framePass) return false;
    switch (wait.kind) {
        case WaitKind::Frame: return true;
        case WaitKind::ScaledSeconds: return detail::ScaledNow() >= wait.until - 1e-9;
        case WaitKind::RealSeconds: return detail::RealNow() >= wait.until - 1e-9;
        case WaitKind::Until: return wait.condition();
        default: return false;
    }
}

void RunPhase(bool endOfFrame) {
    Walk([&](const std::shared_ptr<Entry>& entry) {
        if (entry->resuming) return;
        const detail::RoutineCoroutine leaf = Leaf(entry->root);
        bool due = false;
        try {
            due = Due(leaf.promise().wait, endOfFrame);
        } catch (const std::exception& e) {
            LogFailure(*entry, e.what());
            StopEntry(*entry);
            return;
        }
        if (due) Step(entry, leaf);
    });
}

void Reset() { S() = State{}; }

}  // namespace

namespace detail {
std::uint64_t FramePass() { return S().framePass; }
std::uint64_t EndOfFramePass() { return S().endOfFramePass; }
double ScaledNow() { return Time::TimeSinceStart(); }
double RealNow() { return Time::RealtimeSinceStartup(); }
}  // namespace detail

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    detail::RoutineCoroutine root = routine.Release();
    if (!root) return {};
    auto entry = std::make_shared<Entry>();
    entry->id = ++S().lastId;
    entry->owner = &owner;
    entry->root = root;
    S().entries.push_back(entry);
    Step(entry, root);
    return {entry->id};
}

void RoutineRunner::Stop(const Component& owner, RoutineHandle handle) {
    Walk([&](const std::shared_ptr<Entry>& entry) {
        if (entry->id == handle.id && entry->owner == &owner) StopEntry(*entry);
    });
}

void RoutineRunner::StopAll(const Component& owner) {
    Walk([&](const std::shared_ptr<Entry>& entry) {
        if (entry->owner == &owner) StopEntry(*entry);
    });
}

bool RoutineRunner::IsRunning(RoutineHandle handle) {
    return std::any_of(S().entries.begin(), S().entries.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

void RoutineRunner::RunFramePhase() {
    ++S().framePass;
    RunPhase(false);
}

void RoutineRunner::RunEndOfFramePhase() {
    ++S().endOfFramePass;
    RunPhase(true);
}

void RoutineRunner::ResetStatics() { Reset(); }

ENGINE_REGISTER_STATICS(PendingWork, &RoutineRunner::ResetStatics);

}  // namespace engine
