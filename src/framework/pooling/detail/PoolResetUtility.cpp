#include "framework/pooling/detail/PoolResetUtility.h"

#include <exception>
#include <string>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "framework/pooling/IPoolResettable.h"

namespace halvicorn::detail {
namespace {

void Notify(engine::GameObject& object, void (IPoolResettable::*hook)(), const std::string& hookName) {
    for (IPoolResettable* resettable : object.GetComponentsInChildren<IPoolResettable>()) {
        try {
            (resettable->*hook)();
        } catch (...) {
            // Every resettable is a component: the search found it among them.
            const auto& component = dynamic_cast<const engine::Component&>(*resettable);
            engine::Log::Error("[Halvicorn.Pooling] " + hookName + " failed on " + component.GetGameObject().Name() +
                               ": " + engine::ErrorMessage(std::current_exception()));
        }
    }
}

}  // namespace

void PoolResetUtility::NotifySpawned(engine::GameObject& object) {
    Notify(object, &IPoolResettable::OnPoolSpawned, "OnPoolSpawned");
}

void PoolResetUtility::NotifyDespawned(engine::GameObject& object) {
    Notify(object, &IPoolResettable::OnPoolDespawned, "OnPoolDespawned");
}

void PoolResetUtility::ResetRuntimeComponents(engine::GameObject& object) {
    for (engine::Component* component : object.GetComponentsInChildren<engine::Component>())
        component->StopAllRoutines();
}

}  // namespace halvicorn::detail
