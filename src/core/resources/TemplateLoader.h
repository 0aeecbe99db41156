#pragma once
// Object templates (JSON text assets) through the engine's template cache: the interface pieces and
// in-game objects the game spawns.

#include "core/resources/AssetLoader.h"
#include "engine/scene/Template.h"

namespace quorbit {

template <>
struct AssetLoader<engine::Template> {
    // The template at the path; none when there is no such asset or it is malformed (the latter logged).
    static Asset<engine::Template> Load(const std::string& path);
    // The folder's templates, its sub-folders included, in resource-path order; malformed ones left out.
    static std::vector<Asset<engine::Template>> LoadAll(const std::string& folder);
};

}  // namespace quorbit
