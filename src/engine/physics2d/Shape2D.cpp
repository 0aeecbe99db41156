/*
 * Turns a full size and an angle into half sizes and a unit axis; a negative size counts as
 * positive.
 */
#include "engine/physics2d/Shape2D.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Box2D Box2D::FromAngle(Vector2 center, Vector2 size, float angleDegrees) {
    const float radians = angleDegrees * Mathf::kDeg2Rad;
    return {center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, {std::cos(radians), std::sin(radians)}};
}

}  // namespace engine
