#pragma once
// The parameters of one analytics event: name to value, in the order they were given.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/ordered_map.hpp>

namespace halvicorn {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticsParam = std::pair<std::string, AnalyticsValue>;
using AnalyticsProperties = nlohmann::ordered_map<std::string, AnalyticsValue>;

}  // namespace halvicorn
