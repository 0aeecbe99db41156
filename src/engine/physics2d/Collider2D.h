#pragma once
// Base of the 2D colliders. Physics2D queries see a collider while it is enabled on an active
// object; triggers are seen like solid colliders. Shape settings go through setters so that the
// queries' bounds follow them.

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    // Physics layer 0 to 31; a query's layer mask has bit `layer` set to see it. Others are never seen.
    int layer = 0;

    // Centre offset in the object's local space.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The collider's shape in world space, from its object's position, rotation and scale.
    virtual Shape2D WorldShape() const = 0;

    // The colliders queries see, keyed by the order in which they were enabled.
    static const std::map<std::uint64_t, Collider2D*>& Active();
    static void ResetStatics();

protected:
    // Reads the fields every collider has.
    void SetBaseFields(const nlohmann::json& fields);
    // The offset's point in world space.
    Vector2 WorldCenter() const;
    // A setting of the world shape changed.
    void ShapeChanged() const;

private:
    void OnEnable() final;
    void OnDisable() final;
    void OnTransformParentChanged() final;

    Vector2 offset_;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
