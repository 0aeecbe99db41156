/*
 * Passes material and shader requests to the engine's material assets and returns the shared
 * objects it hands out; folder requests run each JSON file through the matching Load.
 */
#include "core/resources/MaterialLoader.h"

#include "core/resources/JsonAssetFiles.h"
#include "engine/render/MaterialAssets.h"

namespace quorbit {

Asset<engine::Material> AssetLoader<engine::Material>::Load(const std::string& path) {
    return engine::MaterialAssets::LoadMaterial(path);
}

std::vector<Asset<engine::Material>> AssetLoader<engine::Material>::LoadAll(const std::string& folder) {
    return LoadEveryJsonFile<engine::Material>(folder, &Load);
}

Asset<engine::Shader> AssetLoader<engine::Shader>::Load(const std::string& path) {
    return engine::MaterialAssets::LoadShader(path);
}

std::vector<Asset<engine::Shader>> AssetLoader<engine::Shader>::LoadAll(const std::string& folder) {
    // Load is this specialisation's own, so files it returns none for as shaders are left out.
    return LoadEveryJsonFile<engine::Shader>(folder, &Load);
}

}  // namespace quorbit
