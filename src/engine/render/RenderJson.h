#pragma once
// Reads curves, gradients and particle values from the template fields of drawing components. A missing or malformed member keeps
// the fallback. Forms:
//   curve:           [{"time": 0, "value": 1}, ...]
//   gradient:        {"colorKeys": [{"time": 0, "color": [r, g, b]}], "alphaKeys": [{"time": 0, "alpha": 1}],
//                     "mode": "Blend" | "Fixed"}
//   particle value:  a number (constant), {"min", "max"} (two constants), {"curve", "multiplier"},
//                    {"curveMin", "curveMax", "multiplier"}
//   particle colour: a colour, {"min", "max"} (two colours), {"gradient"}, {"gradientMin", "gradientMax"},
//                    {"randomColor": gradient}

#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"

namespace engine::RenderJson {

AnimationCurve ReadCurve(const nlohmann::json& fields, std::string_view key, AnimationCurve fallback);
Gradient ReadGradient(const nlohmann::json& fields, std::string_view key, Gradient fallback);
MinMaxCurve ReadMinMaxCurve(const nlohmann::json& fields, std::string_view key, MinMaxCurve fallback);
MinMaxGradient ReadMinMaxGradient(const nlohmann::json& fields, std::string_view key, MinMaxGradient fallback);

// The enumerator whose name the member holds, else the fallback.
template <typename Enum, std::size_t N>
Enum ReadEnum(const nlohmann::json& fields, std::string_view key,
              const std::pair<std::string_view, Enum> (&names)[N], Enum fallback) {
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return fallback;
    for (const auto& [name, value] : names)
        if (name == it->template get_ref<const std::string&>()) return value;
    return fallback;
}

}  // namespace engine::RenderJson
