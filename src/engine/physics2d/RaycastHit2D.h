#pragma once
// Where a ray or circle cast touched a collider.

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    // Valid until the end of the frame, like any scene pointer.
    Collider2D* collider = nullptr;
    // The contact point on the collider's surface (the cast's origin for a start inside).
    Vector2 point;
    // The collider's surface normal at the point (against the cast for a start inside).
    Vector2 normal;
    // World units travelled along the cast.
    float distance = 0;
};

}  // namespace engine
