#pragma once
// Colours shared by the game's views.

#include "engine/math/Color.h"

namespace quorbit {

struct Styles {
    // Tint of a button that cannot be pressed.
    static constexpr engine::Color BUTTONCOLOR_DISABLED = engine::Color::FromBytes(100, 100, 100);
};

}  // namespace quorbit
