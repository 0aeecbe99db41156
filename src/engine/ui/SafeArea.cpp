/*
 * Turns the safe area from pixels into anchor fractions and edge insets, read from Screen on each
 * call.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

AnchorRange SafeArea::Anchors() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (width <= 0 || height <= 0) return {Vector2::Zero(), Vector2::One()};
    const Rect safe = Screen::SafeArea();
    // On a screen 2000 high, a safe area from 100 to 1900 gives vertical anchors 0.05 and 0.95.
    return {{safe.x / width, safe.y / height}, {safe.XMax() / width, safe.YMax() / height}};
}

float SafeArea::TopInset() { return std::max(0.0f, static_cast<float>(Screen::Height()) - Screen::SafeArea().YMax()); }

float SafeArea::BottomInset() { return std::max(0.0f, Screen::SafeArea().y); }

}  // namespace engine
