#include "engine/math/MathJson.h"

namespace engine::MathJson {
namespace {

const nlohmann::json* Member(const nlohmann::json& fields, std::string_view key) {
    if (!fields.is_object()) return nullptr;
    const auto it = fields.find(key);
    return it != fields.end() && it->is_object() ? &*it : nullptr;
}

float Component(const nlohmann::json& value, const char* name, float fallback) {
    const auto it = value.find(name);
    return it != value.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

Vector2 ReadVector2(const nlohmann::json& fields, std::string_view key, Vector2 fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, "x", fallback.x), Component(*value, "y", fallback.y)};
}

Vector3 ReadVector3(const nlohmann::json& fields, std::string_view key, Vector3 fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, "x", fallback.x), Component(*value, "y", fallback.y), Component(*value, "z", fallback.z)};
}

Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, "r", fallback.r), Component(*value, "g", fallback.g), Component(*value, "b", fallback.b),
            Component(*value, "a", fallback.a)};
}

}  // namespace engine::MathJson
