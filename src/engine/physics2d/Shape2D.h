#pragma once
// World-space shapes of 2D colliders and queries.

#include <variant>

#include "engine/math/Vector.h"

namespace engine {

struct Circle2D {
    Vector2 center;
    float radius = 0;
};

// An oriented box: its x axis is `axisX` (unit length), its y axis that turned a quarter left.
struct Box2D {
    Vector2 center;
    Vector2 halfSize;
    Vector2 axisX{1, 0};

    // The box turned by the angle in degrees, counter-clockwise.
    static Box2D FromAngle(Vector2 center, Vector2 size, float angleDegrees);
    constexpr Vector2 AxisY() const { return {-axisX.y, axisX.x}; }
};

using Shape2D = std::variant<Circle2D, Box2D>;

}  // namespace engine
