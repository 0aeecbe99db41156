#include "engine/core/FramePollers.h"

#include <map>
#include <utility>

#include "engine/core/Statics.h"

namespace engine::FramePollers {
namespace {

struct Poller {
    std::function<void()> poll;
    bool removed = false;
};

struct State {
    std::map<PollerId, Poller> pollers;
    PollerId lastId = 0;
    // While the pollers run, a removed one is only marked: it may be the one running.
    bool polling = false;
    bool sweep = false;
};

State& S() {
    static State state;
    return state;
}

// Marks the pollers running; when they are done, even by an error, sweeps the ones removed meanwhile.
class PollingScope {
public:
    explicit PollingScope(State& state) : state_(state) { state_.polling = true; }
    ~PollingScope() {
        state_.polling = false;
        if (std::exchange(state_.sweep, false))
            std::erase_if(state_.pollers, [](const auto& entry) { return entry.second.removed; });
    }
    PollingScope(const PollingScope&) = delete;
    PollingScope& operator=(const PollingScope&) = delete;

private:
    State& state_;
};

}  // namespace

PollerId Add(std::function<void()> poll) {
    const PollerId id = ++S().lastId;
    S().pollers.emplace(id, Poller{.poll = std::move(poll)});
    return id;
}

void Remove(PollerId id) {
    State& state = S();
    if (!state.polling) {
        state.pollers.erase(id);
        return;
    }
    if (auto found = state.pollers.find(id); found != state.pollers.end()) {
        found->second.removed = true;
        state.sweep = true;
    }
}

void PollAll() {
    State& state = S();
    // Pollers added meanwhile have higher ids and wait for the next frame.
    const PollerId last = state.lastId;
    const PollingScope scope(state);
    for (auto& [id, poller] : state.pollers) {
        if (id > last) break;
        if (!poller.removed) poller.poll();
    }
}

void ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Calls, &ResetStatics);

}  // namespace engine::FramePollers
