/*
 * Makes a font asset once the JSON at the path loads, named by the text after the last slash:
 * "fonts/Main" gives "Main".
 */
#include "engine/ui/FontAsset.h"

#include "engine/resources/Resources.h"

namespace engine::FontAssets {

std::shared_ptr<const FontAsset> LoadFont(std::string_view path) {
    if (!Resources::LoadJson(path)) return nullptr;
    const std::size_t slash = path.rfind('/');
    return std::make_shared<const FontAsset>(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

}  // namespace engine::FontAssets
