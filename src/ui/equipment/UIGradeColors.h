#pragma once
// The two colours of an item grade: its letters and its background.

#include <string_view>

#include "engine/math/Color.h"

namespace quorbit {

struct UIGradeColors {
    engine::Color Text = engine::Color::White();
    engine::Color Background = engine::Color::White();

    // Both from six-digit hexadecimal RGB; an unreadable one is opaque white.
    static UIGradeColors Pair(std::string_view textHex, std::string_view backgroundHex);
};

}  // namespace quorbit
