#pragma once
// Reading the stored fields of the theme assets: a field that is missing or of another kind keeps its
// default. Sprites and atlases are stored as resource paths and resolved through the shared loader.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace quorbit::ThemeAssetFields {

bool Bool(const nlohmann::json& json, std::string_view key, bool fallback);
int Int(const nlohmann::json& json, std::string_view key, int fallback);
float Float(const nlohmann::json& json, std::string_view key, float fallback);
std::string Text(const nlohmann::json& json, std::string_view key);
std::vector<std::string> Texts(const nlohmann::json& json, std::string_view key);
std::vector<float> Floats(const nlohmann::json& json, std::string_view key);
engine::Vector2 Vector2(const nlohmann::json& json, std::string_view key, engine::Vector2 fallback);
engine::Vector3 Vector3(const nlohmann::json& json, std::string_view key, engine::Vector3 fallback);
engine::Color Color(const nlohmann::json& json, std::string_view key, engine::Color fallback);
// The sprite at the stored path; none for no path or a miss.
engine::SpriteHandle Sprite(const nlohmann::json& json, std::string_view key);
// One sprite per stored path; none for a blank path or a miss, so positions keep their meaning.
std::vector<engine::SpriteHandle> Sprites(const nlohmann::json& json, std::string_view key);
std::shared_ptr<const engine::SpriteAtlas> Atlas(const nlohmann::json& json, std::string_view key);
// The objects of a stored array, each read by `read`; other elements are skipped.
template <typename T, typename Read>
std::vector<T> Records(const nlohmann::json& json, std::string_view key, Read read) {
    std::vector<T> records;
    const auto list = json.find(key);
    if (list == json.end() || !list->is_array()) return records;
    for (const auto& element : *list)
        if (element.is_object()) records.push_back(read(element));
    return records;
}
// Enumerations are stored as their numbers.
template <typename E>
E Enum(const nlohmann::json& json, std::string_view key, E fallback) {
    return static_cast<E>(Int(json, key, static_cast<int>(fallback)));
}

// Empty or only white space.
bool IsBlank(std::string_view text);

}  // namespace quorbit::ThemeAssetFields
