#pragma once
// Font assets through the engine's font files.

#include "core/resources/AssetLoader.h"
#include "engine/ui/FontAsset.h"

namespace quorbit {

template <>
struct AssetLoader<engine::FontAsset> {
    // The font at the path; none when there is no such asset.
    static Asset<engine::FontAsset> Load(const std::string& path);
    // The folder's fonts, its sub-folders included, in resource-path order.
    static std::vector<Asset<engine::FontAsset>> LoadAll(const std::string& folder);
};

}  // namespace quorbit
