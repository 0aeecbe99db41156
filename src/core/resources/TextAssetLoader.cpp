/*
 * Wraps the engine's text assets, loaded singly or by folder, in shared immutable objects.
 */
#include "core/resources/TextAssetLoader.h"

namespace quorbit {

Asset<engine::TextAsset> AssetLoader<engine::TextAsset>::Load(const std::string& path) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset) return nullptr;
    return std::make_shared<const engine::TextAsset>(std::move(*asset));
}

std::vector<Asset<engine::TextAsset>> AssetLoader<engine::TextAsset>::LoadAll(const std::string& folder) {
    std::vector<Asset<engine::TextAsset>> assets;
    // Elements are bound by non-const reference so that each asset is moved, not copied, into its
    // shared object.
    for (engine::TextAsset& asset : engine::Resources::LoadAllText(folder))
        assets.push_back(std::make_shared<const engine::TextAsset>(std::move(asset)));
    return assets;
}

}  // namespace quorbit
