#pragma once
// A 3D rigid body's settings and velocities. Nothing is simulated: the values are kept for the
// code that sets and restores them.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody final : public Component {
public:
    // World units per second.
    Vector3 velocity;
    // Radians per second about each axis.
    Vector3 angularVelocity;
    bool isKinematic = false;
    bool useGravity = true;

    void SetFields(const nlohmann::json& fields);
};

}  // namespace engine
