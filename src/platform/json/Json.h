#pragma once
// JSON documents over nlohmann's ordered JSON, so object members keep the order they were added in.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

using Json = nlohmann::ordered_json;

// The kind of a JSON value, with integers (signed or unsigned) and floats told apart as written:
// "1" is an integer, "1.0" and "1e3" are floats.
enum class JsonKind { Null, Boolean, Integer, Float, String, Object, Array };

JsonKind KindOf(const Json& value);
// "Null", "Boolean", "Integer", "Float", "String", "Object" or "Array".
const char* KindName(JsonKind kind);

// No white space between tokens. Text that is not UTF-8 raises nlohmann's type_error.
std::string WriteCompact(const Json& value);
// Two spaces per level, one member or element per line, no final line break. Raises as WriteCompact.
std::string WriteIndented(const Json& value);

// The one JSON value that the whole text holds; otherwise an error with the parser's message.
// Never raises.
Result<Json> ParseJson(std::string_view text);

}  // namespace platform
