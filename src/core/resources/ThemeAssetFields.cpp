/*
 * Reads typed values out of a JSON object without throwing on a missing or mistyped field. Single
 * values go through one checked lookup, lists keep one slot per stored element, and vectors and
 * colours are left to the engine's JSON reader. Sprites and atlases build on the text readers: the
 * stored path is read first and then resolved by the shared resource manager.
 */
#include "core/resources/ThemeAssetFields.h"

#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/math/MathJson.h"

namespace quorbit::ThemeAssetFields {
namespace {

// The type test runs before get, which would throw on a mismatched kind. find returns end() when
// json is not an object, so that case also gives the fallback.
template <typename T, typename Is>
T Scalar(const nlohmann::json& json, std::string_view key, T fallback, Is is) {
    const auto value = json.find(key);
    return value != json.end() && is(*value) ? value->get<T>() : fallback;
}

bool IsNumber(const nlohmann::json& value) { return value.is_number(); }

}  // namespace

bool Bool(const nlohmann::json& json, std::string_view key, bool fallback) {
    return Scalar(json, key, fallback, [](const nlohmann::json& value) { return value.is_boolean(); });
}

int Int(const nlohmann::json& json, std::string_view key, int fallback) {
    // Accepts only numbers stored as integers: 2 is read, while 2.0 is a floating-point value and
    // gives the fallback.
    return Scalar(json, key, fallback, [](const nlohmann::json& value) { return value.is_number_integer(); });
}

float Float(const nlohmann::json& json, std::string_view key, float fallback) {
    // Integers pass as well, so a stored 3 reads as 3.0f.
    return Scalar(json, key, fallback, IsNumber);
}

std::string Text(const nlohmann::json& json, std::string_view key) {
    return Scalar(json, key, std::string(), [](const nlohmann::json& value) { return value.is_string(); });
}

std::vector<std::string> Texts(const nlohmann::json& json, std::string_view key) {
    std::vector<std::string> texts;
    const auto list = json.find(key);
    if (list == json.end() || !list->is_array()) return texts;
    // An element that is not a string still takes a slot: ["a", 5, "b"] reads as "a", "", "b".
    // Sprites depends on this to keep its positions.
    for (const auto& element : *list) texts.push_back(element.is_string() ? element.get<std::string>() : "");
    return texts;
}

std::vector<float> Floats(const nlohmann::json& json, std::string_view key) {
    std::vector<float> values;
    const auto list = json.find(key);
    if (list == json.end() || !list->is_array()) return values;
    // A non-numeric element becomes 0 instead of being dropped, so later values keep their index.
    for (const auto& element : *list) values.push_back(element.is_number() ? element.get<float>() : 0.0f);
    return values;
}

engine::Vector2 Vector2(const nlohmann::json& json, std::string_view key, engine::Vector2 fallback) {
    return engine::MathJson::ReadVector2(json, key, fallback);
}

engine::Vector3 Vector3(const nlohmann::json& json, std::string_view key, engine::Vector3 fallback) {
    return engine::MathJson::ReadVector3(json, key, fallback);
}

engine::Color Color(const nlohmann::json& json, std::string_view key, engine::Color fallback) {
    return engine::MathJson::ReadColor(json, key, fallback);
}

engine::SpriteHandle Sprite(const nlohmann::json& json, std::string_view key) {
    return ResourceManager::GetShared<engine::Sprite>(Text(json, key));
}

std::vector<engine::SpriteHandle> Sprites(const nlohmann::json& json, std::string_view key) {
    std::vector<engine::SpriteHandle> sprites;
    for (const std::string& path : Texts(json, key))
        sprites.push_back(ResourceManager::GetShared<engine::Sprite>(path));
    return sprites;
}

std::shared_ptr<const engine::SpriteAtlas> Atlas(const nlohmann::json& json, std::string_view key) {
    return ResourceManager::GetShared<engine::SpriteAtlas>(Text(json, key));
}

bool IsBlank(std::string_view text) { return NumberText::IsBlank(text); }

}  // namespace quorbit::ThemeAssetFields
