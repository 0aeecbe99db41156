/*
 * Chooses the instance that serves shared asset requests, empties its caches on Clear, and
 * registers the static resets for the process-wide instance and the service root's slot.
 */
#include "core/resources/ResourceManager.h"

#include "core/resources/ServiceRootResources.h"
#include "engine/core/Statics.h"

namespace quorbit {

ResourceManager::~ResourceManager() { ServiceRootResources::Leave(this); }

// Before the service root exists, every shared request goes to the process-wide one.
ResourceManager& ResourceManager::SharedResources() {
    // Looked up at each call, so requests switch instance, and with it caches, as the root comes
    // and goes.
    ResourceManager* root = ServiceRootResources::Current();
    return root ? *root : AtlasRequestResources();
}

ResourceManager& ResourceManager::AtlasRequestResources() {
    static ResourceManager instance;
    return instance;
}

void ResourceManager::Clear() {
    // Assets that callers still hold stay alive through their shared pointers.
    caches_.clear();
    CoreManager::Clear();
}

void ResourceManager::ResetSharedCache() { AtlasRequestResources().Clear(); }

ENGINE_REGISTER_STATICS(Game, &ResourceManager::ResetSharedCache);
ENGINE_REGISTER_STATICS(Game, &ServiceRootResources::ResetStatics);

}  // namespace quorbit
