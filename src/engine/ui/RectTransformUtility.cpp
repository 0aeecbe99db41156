/*
 * Converts between screen points and a rect's local space through its Transform, so hit tests
 * respect the rect's scale and rotation.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint) {
    const Vector3 scale = rect.GetTransform().LossyScale();
    // A zero scale flattens the rect, and the inverse transform would have to divide by it.
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    return rect.GetTransform().InverseTransformPoint(Vector3{screenPoint}).XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::CenterOnScreen(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot
    // or rotation.
    return ((corners[0] + corners[2]) * 0.5f).XY();
}

}  // namespace engine
