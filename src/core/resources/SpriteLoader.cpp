/*
 * Turns resource paths into shared sprites and atlases. Sprite handles come from the engine as
 * they are, while an atlas is loaded by value and moved into a shared immutable object here.
 */
#include "core/resources/SpriteLoader.h"

#include <array>

#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace quorbit {

Asset<engine::Sprite> AssetLoader<engine::Sprite>::Load(const std::string& path) {
    std::vector<engine::SpriteHandle> slices = engine::SpriteAssets::LoadSheet(path);
    // The empty check has to come first, since front() on an empty list is undefined.
    return slices.empty() ? nullptr : slices.front();
}

std::vector<Asset<engine::Sprite>> AssetLoader<engine::Sprite>::LoadAll(const std::string& path) {
    return engine::SpriteAssets::LoadAll(path);
}

Asset<engine::SpriteAtlas> AssetLoader<engine::SpriteAtlas>::Load(const std::string& path) {
    auto atlas = engine::SpriteAtlas::Load(path);
    if (!atlas) return nullptr;
    return std::make_shared<const engine::SpriteAtlas>(std::move(*atlas));
}

std::vector<Asset<engine::SpriteAtlas>> AssetLoader<engine::SpriteAtlas>::LoadAll(const std::string& folder) {
    const std::array<std::string_view, 1> extensions{engine::SpriteAssets::kAtlasExtension};
    std::vector<Asset<engine::SpriteAtlas>> atlases;
    // A path whose atlas does not load is skipped, so the result can be shorter than the listing.
    for (const std::string& path : engine::Resources::ListPaths(folder, extensions))
        if (auto atlas = Load(path)) atlases.push_back(std::move(atlas));
    return atlases;
}

}  // namespace quorbit
