#include "core/resources/FontLoader.h"

#include <array>
#include <string_view>

#include "engine/resources/Resources.h"

namespace quorbit {

Asset<engine::FontAsset> AssetLoader<engine::FontAsset>::Load(const std::string& path) {
    return engine::FontAssets::LoadFont(path);
}

std::vector<Asset<engine::FontAsset>> AssetLoader<engine::FontAsset>::LoadAll(const std::string& folder) {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    std::vector<Asset<engine::FontAsset>> fonts;
    for (const std::string& path : engine::Resources::ListPaths(folder, extensions))
        if (Asset<engine::FontAsset> font = Load(path)) fonts.push_back(std::move(font));
    return fonts;
}

}  // namespace quorbit
