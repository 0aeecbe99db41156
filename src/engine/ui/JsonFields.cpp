#include "engine/ui/JsonFields.h"

namespace engine::ui_fields {
namespace {

const nlohmann::json* Field(const nlohmann::json& fields, const char* name) {
    if (!fields.is_object()) return nullptr;
    const auto it = fields.find(name);
    return it == fields.end() ? nullptr : &*it;
}

bool AllNumbers(const nlohmann::json& array, std::size_t minSize, std::size_t maxSize) {
    if (!array.is_array() || array.size() < minSize || array.size() > maxSize) return false;
    for (const auto& item : array)
        if (!item.is_number()) return false;
    return true;
}

}  // namespace

void Read(const nlohmann::json& fields, const char* name, Vector2& value) {
    const auto* field = Field(fields, name);
    if (field && AllNumbers(*field, 2, 2)) value = {(*field)[0].get<float>(), (*field)[1].get<float>()};
}

void Read(const nlohmann::json& fields, const char* name, Color& value) {
    const auto* field = Field(fields, name);
    if (!field || !AllNumbers(*field, 3, 4)) return;
    value = {(*field)[0].get<float>(), (*field)[1].get<float>(), (*field)[2].get<float>(),
             field->size() == 4 ? (*field)[3].get<float>() : 1.0f};
}

void Read(const nlohmann::json& fields, const char* name, float& value) {
    const auto* field = Field(fields, name);
    if (field && field->is_number()) value = field->get<float>();
}

void Read(const nlohmann::json& fields, const char* name, int& value) {
    const auto* field = Field(fields, name);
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

}  // namespace engine::ui_fields
