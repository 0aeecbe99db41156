#pragma once
// Sprites and sprite atlases through the engine's sprite assets.

#include "core/resources/AssetLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace quorbit {

template <>
struct AssetLoader<engine::Sprite> {
    // The first slice of the sheet at the path; none when there is no sheet or it has no slice.
    static Asset<engine::Sprite> Load(const std::string& path);
    // The slices of the sheet at the path, then those of every sheet under that folder.
    static std::vector<Asset<engine::Sprite>> LoadAll(const std::string& path);
};

template <>
struct AssetLoader<engine::SpriteAtlas> {
    static Asset<engine::SpriteAtlas> Load(const std::string& path);
    // Every atlas under the folder, in resource-path order.
    static std::vector<Asset<engine::SpriteAtlas>> LoadAll(const std::string& folder);
};

}  // namespace quorbit
