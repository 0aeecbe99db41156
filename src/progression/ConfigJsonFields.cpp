/*
 * Reads single fields out of parsed JSON without throwing on a wrong type. Each reader asks Member
 * for the field, which turns a missing field, a null and a non-object into one null pointer, then
 * checks the JSON type before converting.
 */
#include "progression/ConfigJsonFields.h"

#include <algorithm>
#include <limits>

namespace quorbit::ConfigJsonFields {

const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::int64_t Int64Of(const nlohmann::json& object, const char* name) {
    const nlohmann::json* value = Member(object, name);
    // A number written with a fraction, even 3.0, is not an integer to the library and reads as 0.
    if (!value || !value->is_number_integer()) return 0;
    // Unsigned values are limited before the cast, since one above the signed range would come out
    // negative: 9223372036854775808 reads as 9223372036854775807.
    if (value->is_number_unsigned()) {
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    }
    return value->get<std::int64_t>();
}

int IntOf(const nlohmann::json& object, const char* name) {
    // Limited and not merely cast, so 3000000000 reads as 2147483647 instead of a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(Int64Of(object, name), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool BoolOf(const nlohmann::json& object, const char* name, bool fallback) {
    const nlohmann::json* value = Member(object, name);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string TextOf(const nlohmann::json& object, const char* name) {
    const nlohmann::json* value = Member(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace quorbit::ConfigJsonFields
