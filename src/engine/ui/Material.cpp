#include "engine/ui/Material.h"

namespace engine {
namespace {

template <typename T>
T ValueOr(const std::map<std::string, T, std::less<>>& values, std::string_view property, T fallback) {
    const auto it = values.find(property);
    return it == values.end() ? fallback : it->second;
}

}  // namespace

Color Material::GetColor(std::string_view property) const { return ValueOr(colors_, property, Color::Clear()); }

float Material::GetFloat(std::string_view property) const { return ValueOr(floats_, property, 0.0f); }

Vector4 Material::GetVector(std::string_view property) const { return ValueOr(vectors_, property, Vector4{}); }

}  // namespace engine
