#include "engine/core/FramePollers.h"

#include <map>

#include "engine/core/Statics.h"

namespace engine::FramePollers {
namespace {

struct State {
    std::map<PollerId, std::function<void()>> pollers;
    PollerId lastId = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

PollerId Add(std::function<void()> poll) {
    const PollerId id = ++S().lastId;
    S().pollers.emplace(id, std::move(poll));
    return id;
}

void Remove(PollerId id) { S().pollers.erase(id); }

void PollAll() {
    // A poller may remove itself or add another.
    const auto pollers = S().pollers;
    for (const auto& [id, poll] : pollers)
        if (S().pollers.count(id)) poll();
}

void ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Calls, &ResetStatics);

}  // namespace engine::FramePollers
