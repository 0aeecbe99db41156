#include "engine/async/Forget.h"

#include <cstdint>
#include <map>

#include "engine/core/Statics.h"

namespace engine {
namespace {

struct State {
    std::uint64_t lastId = 0;
    std::map<std::uint64_t, Task<void>> pending;
};

State& S() {
    static State state;
    return state;
}

void ResetStatics() {
    // Taken out first: a frame being destroyed must not find itself still listed.
    std::map<std::uint64_t, Task<void>> dying;
    dying.swap(S().pending);
    dying.clear();
}

ENGINE_REGISTER_STATICS(PendingWork, &ResetStatics);

}  // namespace

namespace detail {

void Detach(Task<void> task) {
    const std::uint64_t id = ++S().lastId;
    const bool waiting = TaskAccess::State(task)->SetContinuation([id] { S().pending.erase(id); });
    if (waiting) S().pending.emplace(id, std::move(task));
}

}  // namespace detail

}  // namespace engine
