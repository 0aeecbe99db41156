#pragma once
// Sprites stored in the assets folder as JSON records. A sheet (".sprite") holds the slices of one
// texture, a single sprite being a sheet of one; an atlas (".spriteatlas") packs sprites of many.
// Both list their sprites as {"sprites": [{"name", "rect": [x, y, width, height], "pivot", "pixelsPerUnit",
// "vertices": [[x, y], …]}]}; a slice without a name takes the file's name, and an atlas's sprites are packed.
// Misses read as empty; a malformed file is logged.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::SpriteAssets {

inline constexpr std::string_view kSheetExtension = ".sprite";
inline constexpr std::string_view kAtlasExtension = ".spriteatlas";

// The sprites of the file at the resource path with that extension, in stored order; none when there
// is no such file or it is not valid JSON.
std::optional<std::vector<SpriteHandle>> LoadFile(std::string_view path, std::string_view extension);

// The slices of the sheet at the resource path; empty when there is none.
std::vector<SpriteHandle> LoadSheet(std::string_view path);
// The sheet at the path, then every sheet under the folder of that path and its sub-folders, in
// resource-path order.
std::vector<SpriteHandle> LoadAll(std::string_view path);

}  // namespace engine::SpriteAssets
