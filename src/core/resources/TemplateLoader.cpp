/*
 * Hands template requests to the engine, one path at a time or for each .json path listed under a
 * folder.
 */
#include "core/resources/TemplateLoader.h"

#include <array>
#include <string_view>

#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"

namespace quorbit {

Asset<engine::Template> AssetLoader<engine::Template>::Load(const std::string& path) {
    return engine::Templates::Load(path);
}

std::vector<Asset<engine::Template>> AssetLoader<engine::Template>::LoadAll(const std::string& folder) {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    std::vector<Asset<engine::Template>> templates;
    // A path that gives no template is skipped, so positions in the result need not match
    // positions in the listing.
    for (const std::string& path : engine::Resources::ListPaths(folder, extensions))
        if (auto loaded = engine::Templates::Load(path)) templates.push_back(std::move(loaded));
    return templates;
}

}  // namespace quorbit
