#pragma once
// Readers for the JSON fields that templates give UI components; a missing or ill-typed field
// leaves the value as it was.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
struct RectOffset;
}  // namespace engine

namespace engine::ui_fields {

// [x, y] or {"x", "y"} into a vector, as MathJson reads it.
void Read(const nlohmann::json& fields, const char* name, Vector2& value);
// [r, g, b(, a)] or {"r", "g", "b", "a"} into a colour, as MathJson reads it.
void Read(const nlohmann::json& fields, const char* name, Color& value);
void Read(const nlohmann::json& fields, const char* name, float& value);
void Read(const nlohmann::json& fields, const char* name, int& value);
void Read(const nlohmann::json& fields, const char* name, std::int64_t& value);
void Read(const nlohmann::json& fields, const char* name, bool& value);
void Read(const nlohmann::json& fields, const char* name, std::string& value);
// [left, right, top, bottom], all numbers, into an offset.
void Read(const nlohmann::json& fields, const char* name, RectOffset& value);

}  // namespace engine::ui_fields
