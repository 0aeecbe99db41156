#include "core/resources/MaterialLoader.h"

#include <array>
#include <string_view>

#include "engine/render/MaterialAssets.h"
#include "engine/resources/Resources.h"

namespace quorbit {
namespace {

template <typename T, typename Load>
std::vector<Asset<T>> LoadEvery(const std::string& folder, Load load) {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    std::vector<Asset<T>> assets;
    for (const std::string& path : engine::Resources::ListPaths(folder, extensions))
        if (Asset<T> asset = load(path)) assets.push_back(std::move(asset));
    return assets;
}

}  // namespace

Asset<engine::Material> AssetLoader<engine::Material>::Load(const std::string& path) {
    return engine::MaterialAssets::LoadMaterial(path);
}

std::vector<Asset<engine::Material>> AssetLoader<engine::Material>::LoadAll(const std::string& folder) {
    return LoadEvery<engine::Material>(folder, &Load);
}

Asset<engine::Shader> AssetLoader<engine::Shader>::Load(const std::string& path) {
    return engine::MaterialAssets::LoadShader(path);
}

std::vector<Asset<engine::Shader>> AssetLoader<engine::Shader>::LoadAll(const std::string& folder) {
    return LoadEvery<engine::Shader>(folder, &Load);
}

}  // namespace quorbit
