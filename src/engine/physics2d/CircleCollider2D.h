#pragma once
// A circle collider; its world radius grows with the larger of the object's x and y scales.

#include <nlohmann/json.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    // Local units.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    Shape2D WorldShape() const override;
    void SetFields(const nlohmann::json& fields);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
