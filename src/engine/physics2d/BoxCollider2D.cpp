/*
 * Builds the world box from the object's transform on each call, and reports size changes through
 * ShapeChanged so that the query index can follow.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/math/MathJson.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    // Only the turn about z matters in the plane.
    const Vector2 axisX = (transform.Rotation() * Vector3::Right()).XY().Normalized();
    // A mirrored object has a negative scale; half sizes must stay positive, so size 2 at scale -3
    // gives 3.
    const Vector2 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    // When local x points along world z, nothing of it is left in the plane, so the world x axis
    // stands in and axisX stays unit length.
    return Box2D{WorldCenter(), half, axisX == Vector2::Zero() ? Vector2{1, 0} : axisX};
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetFields(const nlohmann::json& fields) {
    SetBaseFields(fields);
    SetSize(MathJson::ReadVector2(fields, "size", size_));
}

ENGINE_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D");

}  // namespace engine
