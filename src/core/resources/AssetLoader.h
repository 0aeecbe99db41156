#pragma once
// How one asset type is read from the asset store. Each type plugs in by specialising AssetLoader
// next to its own loader, with:
//   static Asset<T> Load(const std::string& path);                    // none when there is no such asset
//   static std::vector<Asset<T>> LoadAll(const std::string& folder);  // every one under it; empty when none
// Paths are resource paths: relative, "/" separators, no extension.

#include <concepts>
#include <memory>
#include <string>
#include <vector>

namespace quorbit {

// A loaded asset, shared with the cache that keeps it; none for a miss.
template <typename T>
using Asset = std::shared_ptr<const T>;

template <typename T>
struct AssetLoader;

template <typename T>
concept LoadableAsset = requires(const std::string& path) {
    { AssetLoader<T>::Load(path) } -> std::same_as<Asset<T>>;
    { AssetLoader<T>::LoadAll(path) } -> std::same_as<std::vector<Asset<T>>>;
};

}  // namespace quorbit
