#pragma once
// The screen's safe area as the views need it: anchors that fit a rect stretched over a
// screen-sized parent to the safe area, and the insets it leaves at the edges.

#include "engine/math/Vector.h"

namespace engine {

struct AnchorRange {
    Vector2 min;
    Vector2 max;
};

class SafeArea {
public:
    // Safe area over screen size; the whole range (0, 0)–(1, 1) when the screen has no positive size.
    static AnchorRange Anchors();
    // Pixels covered above the safe area: height - (safe bottom + safe height), never below 0.
    static float TopInset();
    // Pixels covered below the safe area: its bottom, never below 0.
    static float BottomInset();
};

}  // namespace engine
