#pragma once
// Materials and shaders through the engine's material assets, so the resource loader and the templates
// that name a path share one object.

#include "core/resources/AssetLoader.h"
#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"

namespace quorbit {

template <>
struct AssetLoader<engine::Material> {
    // The material at the path; none when there is no such asset or it is malformed (the latter logged).
    static Asset<engine::Material> Load(const std::string& path);
    // The folder's materials, its sub-folders included, in resource-path order.
    static std::vector<Asset<engine::Material>> LoadAll(const std::string& folder);
};

template <>
struct AssetLoader<engine::Shader> {
    static Asset<engine::Shader> Load(const std::string& path);
    static std::vector<Asset<engine::Shader>> LoadAll(const std::string& folder);
};

}  // namespace quorbit
