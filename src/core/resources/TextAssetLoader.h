#pragma once
// Text assets (.txt, .csv, .json) through the engine's resources: the design tables' texts.

#include "core/resources/AssetLoader.h"
#include "engine/resources/Resources.h"

namespace quorbit {

template <>
struct AssetLoader<engine::TextAsset> {
    // The text asset at the path; none when it does not exist.
    static Asset<engine::TextAsset> Load(const std::string& path);
    // The folder's text assets, its sub-folders included, in resource-path order.
    static std::vector<Asset<engine::TextAsset>> LoadAll(const std::string& folder);
};

}  // namespace quorbit
