#pragma once
// A box collider, turned with its object about the z axis and sized by its x and y scales.

#include <nlohmann/json.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    // Full width and height in local units.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

    Shape2D WorldShape() const override;
    void SetFields(const nlohmann::json& fields);

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
