/*
 * Builds the world circle from the object's transform on each call, and reports radius changes
 * through ShapeChanged.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Vector3 scale = GetTransform().LossyScale();
    // A circle cannot become an ellipse, so one scale must serve both axes: radius 0.5 at scale
    // (2, -3) gives 1.5.
    return Circle2D{WorldCenter(), radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y))};
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::SetFields(const nlohmann::json& fields) {
    SetBaseFields(fields);
    SetRadius(fields.value("radius", radius_));
}

ENGINE_REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D");

}  // namespace engine
