#include "core/resources/ResourceManager.h"

#include "core/root/Main.h"
#include "engine/core/Statics.h"

namespace quorbit {

// Before the service root exists, every shared request goes to the process-wide one.
ResourceManager& ResourceManager::SharedResources() {
    return Main::IsInitialized() ? *Main::Resource() : AtlasRequestResources();
}

ResourceManager& ResourceManager::AtlasRequestResources() {
    static ResourceManager instance;
    return instance;
}

void ResourceManager::Clear() {
    caches_.clear();
    CoreManager::Clear();
}

void ResourceManager::ResetSharedCache() { AtlasRequestResources().Clear(); }

ENGINE_REGISTER_STATICS(Game, &ResourceManager::ResetSharedCache);

}  // namespace quorbit
