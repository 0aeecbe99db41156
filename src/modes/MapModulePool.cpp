/*
 * Parks released fields on a stack per template name and hands back the one parked last. Configure
 * comes before the first rent or release, as both place fields under the roots it stores.
 */
#include "modes/MapModulePool.h"

namespace quorbit {

void MapModulePool::Configure(engine::GameObject* activeRoot, engine::GameObject* inactiveRoot) {
    activeRoot_ = activeRoot;
    inactiveRoot_ = inactiveRoot ? inactiveRoot : activeRoot;
}

void MapModulePool::Release(MapModule* module) {
    if (!module) return;
    const auto key = keys_.find(KeyOf(*module));
    // Place renames a rented object to its instance name, so the template comes from the key noted
    // at rent time.
    const std::string& templateName = key != keys_.end() ? key->second : module->GetGameObject().Name();
    engine::GameObject& object = module->GetGameObject();
    object.SetParent(inactiveRoot_ ? inactiveRoot_.Get() : activeRoot_.Get(), false);
    object.SetActive(false);
    pool_[templateName].push_back(module);
}

MapModule* MapModulePool::PopLive(const std::string& templateName) {
    const auto stack = pool_.find(templateName);
    if (stack == pool_.end()) return nullptr;
    while (!stack->second.empty()) {
        MapModule* module = stack->second.back().Get();
        stack->second.pop_back();
        // A parked field can be destroyed while it waits; such entries are dropped until a live
        // one turns up.
        if (module && !module->IsBeingDestroyed() && !module->GetGameObject().IsBeingDestroyed()) return module;
    }
    return nullptr;
}

void MapModulePool::Place(engine::GameObject& object, const std::string& instanceName) {
    object.SetParent(activeRoot_.Get(), false);
    object.SetName(instanceName);
}

void MapModulePool::Discard(MapModule& module) {
    keys_.erase(KeyOf(module));
    engine::SceneGraph::Destroy(&module.GetGameObject());
}

}  // namespace quorbit
