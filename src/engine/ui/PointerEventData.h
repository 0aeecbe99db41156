#pragma once
// One pointer's state as UI handlers see it, from its press to its release.

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels from the bottom left.
    Vector2 position;
    // Movement since the pointer's previous report.
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel movement, for scroll events.
    Vector2 scrollDelta;
    // The front-most object under the pointer at its latest report.
    ObjectHandle pointerCurrentRaycast;
    // The object that took the press (and gets the release and the click).
    ObjectHandle pointerPress;
    // The object that takes the drag, once the pointer has moved past the drag threshold.
    ObjectHandle pointerDrag;
    bool dragging = false;
    // Still a click: no other object took a drag from this press.
    bool eligibleForClick = false;

    // A touch or the left mouse button: the pointers that click.
    bool IsPrimary() const { return pointerId >= -1; }

    // Marks the event as handled; cleared before each delivery.
    void Use() { used = true; }
    bool used = false;
};

}  // namespace engine
