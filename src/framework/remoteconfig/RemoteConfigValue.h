#pragma once
// A configuration value of any kind the defaults and providers carry; monostate is none.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace halvicorn {

using RemoteConfigValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

// Defaults by key, ordinal comparison.
using RemoteConfigDefaults = std::map<std::string, RemoteConfigValue, std::less<>>;

}  // namespace halvicorn
