#pragma once
// A circle collider; its world radius grows with the larger of the object's x and y scales.

#include <nlohmann/json.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    // Local units.
    float radius = 0.5f;

    Shape2D WorldShape() const override;
    void SetFields(const nlohmann::json& fields);
};

}  // namespace engine
