#pragma once
// Assets kept one JSON file each (materials, shaders, fonts): every one under a folder, through the type's
// own loader.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/resources/AssetLoader.h"
#include "engine/resources/Resources.h"

namespace quorbit {

// The assets at the folder's JSON files, its sub-folders included, in resource-path order; files the loader
// refuses are left out.
template <typename T, typename Load>
std::vector<Asset<T>> LoadEveryJsonFile(const std::string& folder, Load load) {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    std::vector<Asset<T>> assets;
    for (const std::string& path : engine::Resources::ListPaths(folder, extensions))
        if (Asset<T> asset = load(path)) assets.push_back(std::move(asset));
    return assets;
}

}  // namespace quorbit
