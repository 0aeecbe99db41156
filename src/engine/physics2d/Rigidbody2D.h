#pragma once
// A 2D rigid body's settings and velocities. Nothing is simulated: the values are kept for the
// code that sets and restores them.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Axes a body may not move or turn on; combine with |.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}

class Rigidbody2D final : public Component {
public:
    // World units per second.
    Vector2 velocity;
    // Degrees per second, counter-clockwise.
    float angularVelocity = 0;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

    // bodyType by name ("Dynamic", "Kinematic", "Static"); constraints as their number.
    void SetFields(const nlohmann::json& fields);
};

}  // namespace engine
