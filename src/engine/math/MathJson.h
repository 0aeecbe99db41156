#pragma once
// Reads maths values from the JSON fields of templates, in either form: by name ({"x", "y", "z"},
// {"r", "g", "b", "a"}) or by position ([x, y, z], [r, g, b, a]). A missing key or component, or one
// that is not a number, keeps the fallback's value.

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::MathJson {

Vector2 ReadVector2(const nlohmann::json& fields, std::string_view key, Vector2 fallback);
Vector3 ReadVector3(const nlohmann::json& fields, std::string_view key, Vector3 fallback);
Vector4 ReadVector4(const nlohmann::json& fields, std::string_view key, Vector4 fallback);
Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback);

}  // namespace engine::MathJson
