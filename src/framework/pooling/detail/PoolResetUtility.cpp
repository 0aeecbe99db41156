#include "framework/pooling/detail/PoolResetUtility.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "framework/pooling/IPoolResettable.h"

namespace halvicorn::detail {
namespace {

// The resettables of every walk in progress, each walk's on top of the one it runs inside: a hook may
// spawn or release another pooled object. Kept between walks, so a steady stream of spawns allocates nothing.
std::vector<IPoolResettable*>& Scratch() {
    static std::vector<IPoolResettable*> scratch;
    return scratch;
}

void Notify(engine::GameObject& object, void (IPoolResettable::*hook)(), const std::string& hookName) {
    std::vector<IPoolResettable*>& scratch = Scratch();
    const std::size_t begin = scratch.size();
    // Collected first, as a hook may add objects or components to the tree.
    object.ForEachComponentInChildren<IPoolResettable>([&](IPoolResettable& found) { scratch.push_back(&found); });
    // By index: a nested walk grows the list above this one's part, may move it, and shrinks it back.
    const std::size_t end = scratch.size();
    for (std::size_t i = begin; i < end; ++i) {
        IPoolResettable* resettable = scratch[i];
        try {
            (resettable->*hook)();
        } catch (...) {
            // Every resettable is a component: the search found it among them.
            const auto& component = dynamic_cast<const engine::Component&>(*resettable);
            engine::Log::Error("[Halvicorn.Pooling] " + hookName + " failed on " + component.GetGameObject().Name() +
                               ": " + engine::ErrorMessage(std::current_exception()));
        }
    }
    scratch.resize(begin);
}

}  // namespace

void PoolResetUtility::NotifySpawned(engine::GameObject& object) {
    Notify(object, &IPoolResettable::OnPoolSpawned, "OnPoolSpawned");
}

void PoolResetUtility::NotifyDespawned(engine::GameObject& object) {
    Notify(object, &IPoolResettable::OnPoolDespawned, "OnPoolDespawned");
}

void PoolResetUtility::ResetRuntimeComponents(engine::GameObject& object) {
    object.ForEachComponentInChildren<engine::Component>(
        [](engine::Component& component) { component.StopAllRoutines(); });
}

}  // namespace halvicorn::detail
