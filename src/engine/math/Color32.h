#pragma once
// RGBA colour with 8-bit channels, as meshes store their vertex colours.

#include <algorithm>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // Each channel clamped to [0, 1] and rounded to the nearest step.
    static Color32 FromColor(Color color) {
        const auto channel = [](float value) {
            return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    }
    static constexpr Color32 White() { return {255, 255, 255, 255}; }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
