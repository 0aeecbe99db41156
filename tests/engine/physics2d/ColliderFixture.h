/*
 * Each helper creates a new object, adds the collider, places it in world space and returns the
 * collider, so a test can change it further or compare query results against its address.
 */
#pragma once
// Places circle and box colliders on their own objects for the 2D physics tests.

#include <cstdint>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace testing_support {

// A query mask with one bit set: layer 3 gives 8. The layer must lie in 0 to 31, as shifting a
// 32-bit value further is undefined.
constexpr std::uint32_t Layer(int layer) { return 1u << layer; }

class ColliderFixture : public EngineTest {
protected:
    static engine::CircleCollider2D& Circle(engine::Vector2 at, float radius, int layer = 0,
                                            const char* name = "Circle") {
        auto& collider = engine::GameObject::Create(name).AddComponent<engine::CircleCollider2D>();
        collider.GetTransform().SetPosition(engine::Vector3(at));
        collider.SetRadius(radius);
        collider.layer = layer;
        return collider;
    }
    static engine::BoxCollider2D& Box(engine::Vector2 at, engine::Vector2 size, float angle = 0, int layer = 0,
                                      const char* name = "Box") {
        auto& collider = engine::GameObject::Create(name).AddComponent<engine::BoxCollider2D>();
        collider.GetTransform().SetPosition(engine::Vector3(at));
        // Degrees about z, counter-clockwise for positive angles.
        collider.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, angle));
        collider.SetSize(size);
        collider.layer = layer;
        return collider;
    }
};

}  // namespace testing_support
