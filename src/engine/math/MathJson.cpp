/*
 * Reads vectors and colours out of JSON without throwing on absent or oddly typed entries. Each
 * reader first looks up the key, then picks its components one by one from the array or object
 * found there. The fallback works at both levels: whole when the key yields nothing usable, per
 * component otherwise.
 */
#include "engine/math/MathJson.h"

namespace engine::MathJson {
namespace {

// The pointer refers into fields, so it is valid only while that JSON lives unchanged. A scalar or
// null under the key counts as missing, which lets Component assume an array or object.
const nlohmann::json* Member(const nlohmann::json& fields, std::string_view key) {
    if (!fields.is_object()) return nullptr;
    const auto it = fields.find(key);
    return it != fields.end() && (it->is_object() || it->is_array()) ? &*it : nullptr;
}

// The component named name, or at index when the value is an array.
float Component(const nlohmann::json& value, std::size_t index, const char* name, float fallback) {
    // Stays null for a short array or an absent name. With fallback (1, 1, 1), the array [5] reads
    // as (5, 1, 1).
    const nlohmann::json* item = nullptr;
    if (value.is_array()) {
        if (index < value.size()) item = &value[index];
    } else if (const auto it = value.find(name); it != value.end()) {
        item = &*it;
    }
    return item && item->is_number() ? item->get<float>() : fallback;
}

}  // namespace

Vector2 ReadVector2(const nlohmann::json& fields, std::string_view key, Vector2 fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, 0, "x", fallback.x), Component(*value, 1, "y", fallback.y)};
}

Vector3 ReadVector3(const nlohmann::json& fields, std::string_view key, Vector3 fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, 0, "x", fallback.x), Component(*value, 1, "y", fallback.y),
            Component(*value, 2, "z", fallback.z)};
}

Vector4 ReadVector4(const nlohmann::json& fields, std::string_view key, Vector4 fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, 0, "x", fallback.x), Component(*value, 1, "y", fallback.y),
            Component(*value, 2, "z", fallback.z), Component(*value, 3, "w", fallback.w)};
}

Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback) {
    const nlohmann::json* value = Member(fields, key);
    if (!value) return fallback;
    return {Component(*value, 0, "r", fallback.r), Component(*value, 1, "g", fallback.g),
            Component(*value, 2, "b", fallback.b), Component(*value, 3, "a", fallback.a)};
}

}  // namespace engine::MathJson
