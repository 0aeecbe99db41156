/*
 * Hands on the engine's text assets as the plain types of ITextAssets, moving each name and text
 * out of the loaded asset instead of copying it.
 */
#include "core/data/ResourceTextAssets.h"

#include "engine/resources/Resources.h"

namespace quorbit {

std::optional<std::string> ResourceTextAssets::Load(const std::string& path) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset) return std::nullopt;
    return std::move(asset->text);
}

std::vector<TextAsset> ResourceTextAssets::LoadAll(const std::string& folderPath) {
    std::vector<TextAsset> assets;
    for (engine::TextAsset& asset : engine::Resources::LoadAllText(folderPath))
        assets.push_back({std::move(asset.name), std::move(asset.text)});
    return assets;
}

}  // namespace quorbit
