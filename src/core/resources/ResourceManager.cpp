#include "core/resources/ResourceManager.h"

#include "engine/core/Statics.h"

namespace quorbit {

// Until the service root owns a resource manager, every shared request goes to the process-wide one.
ResourceManager& ResourceManager::SharedResources() { return AtlasRequestResources(); }

ResourceManager& ResourceManager::AtlasRequestResources() {
    static ResourceManager instance;
    return instance;
}

void ResourceManager::Clear() {
    caches_.clear();
    CoreManager::Clear();
}

void ResourceManager::ResetSharedCache() { AtlasRequestResources().Clear(); }

ENGINE_REGISTER_STATICS(&ResourceManager::ResetSharedCache);

}  // namespace quorbit
