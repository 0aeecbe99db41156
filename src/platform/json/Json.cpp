#include "platform/json/Json.h"

#include "engine/json/JsonText.h"

namespace platform {

JsonKind KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean: return JsonKind::Boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return JsonKind::Integer;
    case Json::value_t::number_float: return JsonKind::Float;
    case Json::value_t::string: return JsonKind::String;
    case Json::value_t::object: return JsonKind::Object;
    case Json::value_t::array: return JsonKind::Array;
    // Binary and discarded values never come out of a parse of text.
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded: return JsonKind::Null;
    }
    return JsonKind::Null;
}

const char* KindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null: return "Null";
    case JsonKind::Boolean: return "Boolean";
    case JsonKind::Integer: return "Integer";
    case JsonKind::Float: return "Float";
    case JsonKind::String: return "String";
    case JsonKind::Object: return "Object";
    case JsonKind::Array: return "Array";
    }
    return "Null";
}

std::string WriteCompact(const Json& value) { return value.dump(); }

std::string WriteIndented(const Json& value) { return value.dump(2); }

Result<Json> ParseJson(std::string_view text) {
    try {
        return engine::ParseJsonText<Json>(text);
    } catch (const engine::JsonTextError& error) {
        return Error{error.what()};
    }
}

}  // namespace platform
