/*
 * Reads optional settings out of JSON into variables that already hold their defaults. The
 * overloads that look the field up themselves assign only when it exists and has a fitting type,
 * so absent or mistyped fields leave the value alone without an error. Vectors and colors go
 * through MathJson, with the current value passed as the fallback.
 */
#include "engine/ui/JsonFields.h"

#include <algorithm>

#include "engine/math/MathJson.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui_fields {
namespace {

// The result points into fields, so it is good only while that JSON lives unchanged. Null means no
// such field.
const nlohmann::json* Field(const nlohmann::json& fields, const char* name) {
    if (!fields.is_object()) return nullptr;
    const auto it = fields.find(name);
    return it == fields.end() ? nullptr : &*it;
}

}  // namespace

void Read(const nlohmann::json& fields, const char* name, Vector2& value) {
    value = MathJson::ReadVector2(fields, name, value);
}

void Read(const nlohmann::json& fields, const char* name, Color& value) {
    value = MathJson::ReadColor(fields, name, value);
}

void Read(const nlohmann::json& fields, const char* name, float& value) {
    const auto* field = Field(fields, name);
    if (field && field->is_number()) value = field->get<float>();
}

void Read(const nlohmann::json& fields, const char* name, int& value) {
    const auto* field = Field(fields, name);
    // Takes integers only: 3 is read but 3.0 is ignored, while the float overload accepts both.
    if (field && field->is_number_integer()) value = field->get<int>();
}

void Read(const nlohmann::json& fields, const char* name, std::int64_t& value) {
    const auto* field = Field(fields, name);
    if (field && field->is_number_integer()) value = field->get<std::int64_t>();
}

void Read(const nlohmann::json& fields, const char* name, bool& value) {
    const auto* field = Field(fields, name);
    if (field && field->is_boolean()) value = field->get<bool>();
}

void Read(const nlohmann::json& fields, const char* name, std::string& value) {
    const auto* field = Field(fields, name);
    if (field && field->is_string()) value = field->get<std::string>();
}

void Read(const nlohmann::json& fields, const char* name, RectOffset& value) {
    const auto* field = Field(fields, name);
    // All or nothing: [1, 2, 3] or an array with one string in it changes none of the four
    // offsets.
    if (!field || !field->is_array() || field->size() != 4 ||
        !std::all_of(field->begin(), field->end(), [](const nlohmann::json& v) { return v.is_number(); }))
        return;
    value = {(*field)[0].get<float>(), (*field)[1].get<float>(), (*field)[2].get<float>(), (*field)[3].get<float>()};
}

}  // namespace engine::ui_fields
