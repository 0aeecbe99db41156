#pragma once
// Base of the 2D colliders. Physics2D queries see a collider while it is enabled on an active
// object; triggers are seen like solid colliders.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    // Centre offset in the object's local space.
    Vector2 offset;
    bool isTrigger = false;
    // Physics layer 0 to 31; a query's layer mask has bit `layer` set to see it. Others are never seen.
    int layer = 0;

    // The collider's shape in world space, from its object's position, rotation and scale.
    virtual Shape2D WorldShape() const = 0;

    // The colliders queries see, in the order they were enabled.
    static const std::vector<Collider2D*>& Active();
    static void ResetStatics();

protected:
    // Reads the fields every collider has.
    void SetBaseFields(const nlohmann::json& fields);
    // The offset's point in world space.
    Vector2 WorldCenter() const;

private:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
