#pragma once
// Colour with 8-bit components, as textures and vertex colours store it.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // Each component clamped to [0, 1] and rounded to the nearest step.
    static Color32 From(Color color) {
        const auto byte = [](float c) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
