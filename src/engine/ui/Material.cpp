/*
 * Property lookups and removals behind Material's named maps, where a missing name is an ordinary
 * case that gives a default and inserts nothing.
 */
#include "engine/ui/Material.h"

namespace engine {
namespace {

// The transparent comparator std::less<> lets find take the string_view directly, so a read builds
// no temporary std::string.
template <typename T>
T ValueOr(const std::map<std::string, T, std::less<>>& values, std::string_view property, T fallback) {
    const auto it = values.find(property);
    return it == values.end() ? fallback : it->second;
}

}  // namespace

Color Material::GetColor(std::string_view property) const { return ValueOr(colors_, property, Color::Clear()); }

float Material::GetFloat(std::string_view property) const { return ValueOr(floats_, property, 0.0f); }

Vector4 Material::GetVector(std::string_view property) const { return ValueOr(vectors_, property, Vector4{}); }

// An empty handle erases the entry instead of being stored, so textures_ holds only real textures;
// clearing a property that was never set does nothing.
void Material::SetTexture(std::string_view property, TextureHandle texture) {
    if (texture)
        textures_[std::string(property)] = std::move(texture);
    else if (const auto it = textures_.find(property); it != textures_.end())
        textures_.erase(it);
}

TextureHandle Material::GetTexture(std::string_view property) const {
    return ValueOr(textures_, property, TextureHandle{});
}

void Material::DisableKeyword(std::string_view keyword) {
    if (const auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

}  // namespace engine
