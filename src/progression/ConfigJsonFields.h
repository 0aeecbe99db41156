#pragma once
// Field readers of the progression configuration assets. A field that is absent, null or of another type
// reads as none (or 0); integers saturate, so a huge value stays huge instead of wrapping round.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/EnumNames.h"

namespace quorbit::ConfigJsonFields {

// The object's member of that name; null when the object is none or the member absent or null.
const nlohmann::json* Member(const nlohmann::json& object, const char* name);
std::int64_t Int64Of(const nlohmann::json& object, const char* name);
int IntOf(const nlohmann::json& object, const char* name);
// The member when it is a boolean, else the fallback.
bool BoolOf(const nlohmann::json& object, const char* name, bool fallback);
// The member when it is a string, else empty.
std::string TextOf(const nlohmann::json& object, const char* name);

// A member name of the enumeration, or its number.
template <typename E>
std::optional<E> EnumOf(const nlohmann::json& object, const char* name) {
    const nlohmann::json* value = Member(object, name);
    if (value && value->is_string()) return TryParseEnum<E>(value->get<std::string>());
    if (value && value->is_number_integer()) return static_cast<E>(IntOf(object, name));
    return std::nullopt;
}

}  // namespace quorbit::ConfigJsonFields
