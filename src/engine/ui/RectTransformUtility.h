#pragma once
// Screen points against rects of screen-space canvases, where world units are screen pixels.

#include <optional>

#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rect's local space (pivot at the origin); nothing when the rect's
    // scale is 0 on an axis, so no point maps back.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint);
    // Whether the screen point lies inside the rect (minimum edges inclusive, maximum exclusive).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The screen point at the centre of the rect, where a tap on it lands.
    static Vector2 CenterOnScreen(const RectTransform& rect);
};

}  // namespace engine
