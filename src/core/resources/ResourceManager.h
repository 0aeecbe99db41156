#pragma once
// The game's cached loader of assets by resource path. Hits and misses are remembered per asset type, so
// the asset store sees a name at most once until Clear; a missing asset is no error here and is never
// logged: callers report what is missing in their own words. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/managers/CoreManager.h"
#include "core/resources/AssetLoader.h"

namespace quorbit {

class ResourceManager final : public CoreManager {
public:
    // Tried in this order, as folder + "/" + name, after the bare name.
    static constexpr std::array<std::string_view, 6> Folders{"Prefabs", "Prefabs/InGame", "Prefabs/UI", "Sprites", "SO",
                                                             "Data"};

    ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    // Leaves ServiceRootResources when installed there.
    ~ResourceManager() override;

    // The asset of type T at the name, else in the first of Folders that has it; none for an empty name
    // or a name that was missed before (until Clear). Cached under the name as asked.
    template <LoadableAsset T>
    Asset<T> Get(const std::string& name);
    // Every asset of type T under the resource folder, in the loader's order; empty for an empty path.
    // Cached per path, an empty result included.
    template <LoadableAsset T>
    std::vector<Asset<T>> GetAll(const std::string& path);

    // Get and GetAll on SharedResources(); usable before the service root exists.
    template <LoadableAsset T>
    static Asset<T> GetShared(const std::string& name) {
        return SharedResources().Get<T>(name);
    }
    template <LoadableAsset T>
    static std::vector<Asset<T>> GetAllShared(const std::string& path) {
        return SharedResources().GetAll<T>(path);
    }
    // The instance that serves shared requests: the service root's while it is initialised, else the
    // process-wide AtlasRequestResources().
    static ResourceManager& SharedResources();
    // The process-wide instance, kept apart from any other instance's caches.
    static ResourceManager& AtlasRequestResources();

    // Empties every cache (hits, misses, folder listings) and marks the manager not initialised.
    void Clear() override;
    // Clears the process-wide instance; runs at process start.
    static void ResetSharedCache();

private:
    struct TypeCacheBase {
        virtual ~TypeCacheBase() = default;
    };
    template <typename T>
    struct TypeCache final : TypeCacheBase {
        std::unordered_map<std::string, Asset<T>> found;
        std::unordered_set<std::string> missing;
        std::unordered_map<std::string, std::vector<Asset<T>>> all;
    };

    template <typename T>
    TypeCache<T>& CacheOf() {
        std::unique_ptr<TypeCacheBase>& slot = caches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<TypeCache<T>>();
        return static_cast<TypeCache<T>&>(*slot);
    }

    std::unordered_map<std::type_index, std::unique_ptr<TypeCacheBase>> caches_;
};

template <LoadableAsset T>
Asset<T> ResourceManager::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    TypeCache<T>& cache = CacheOf<T>();
    if (auto hit = cache.found.find(name); hit != cache.found.end()) return hit->second;
    if (cache.missing.contains(name)) return nullptr;
    Asset<T> asset = AssetLoader<T>::Load(name);
    for (auto folder = Folders.begin(); !asset && folder != Folders.end(); ++folder)
        asset = AssetLoader<T>::Load(std::string(*folder) + "/" + name);
    if (asset)
        cache.found.emplace(name, asset);
    else
        cache.missing.insert(name);
    return asset;
}

template <LoadableAsset T>
std::vector<Asset<T>> ResourceManager::GetAll(const std::string& path) {
    if (path.empty()) return {};
    TypeCache<T>& cache = CacheOf<T>();
    auto listed = cache.all.find(path);
    if (listed == cache.all.end()) listed = cache.all.emplace(path, AssetLoader<T>::LoadAll(path)).first;
    return listed->second;
}

}  // namespace quorbit
