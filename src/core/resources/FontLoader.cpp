/*
 * Fetches fonts through the engine's font assets, singly by path or, for a folder, by running Load
 * on each JSON file.
 */
#include "core/resources/FontLoader.h"

#include "core/resources/JsonAssetFiles.h"

namespace quorbit {

Asset<engine::FontAsset> AssetLoader<engine::FontAsset>::Load(const std::string& path) {
    return engine::FontAssets::LoadFont(path);
}

std::vector<Asset<engine::FontAsset>> AssetLoader<engine::FontAsset>::LoadAll(const std::string& folder) {
    return LoadEveryJsonFile<engine::FontAsset>(folder, &Load);
}

}  // namespace quorbit
