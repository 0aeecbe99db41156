#pragma once
// The shared ribbons and particles of spread pellets. A pellet's visual registers here instead of owning a
// trail and particles; once per displayed frame every registered pellet is sampled along its path and all of
// them are drawn as one ribbon mesh and one particle mesh per material and sorting order.

#include <cstdint>

#include "projectiles/visuals/SpreadPelletTrail.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace quorbit {

class SpreadProjectileRenderBatch {
public:
    SpreadProjectileRenderBatch() = delete;

    // Off, pellets are not batched and Render draws nothing; nothing in the game turns it off.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Starts drawing the owner's pellet at the source's position, or restarts it with the new look; ignored
    // without an owner, a source or a ribbon material.
    static void Register(engine::Component* owner, engine::GameObject* source, const SpreadPelletLook& look);
    // Stops drawing the owner's pellet; the others vanish with it until the next displayed frame's render.
    static void Unregister(const engine::Component* owner);
    // Samples and draws every live pellet, at the effect speed (at least 0.01); after every projectile tick,
    // but only the first call of a displayed frame draws.
    static void Render(float playbackSpeed);
    // Drops every pellet and empties the meshes, when a field is cleared.
    static void ClearRenderedMeshes();
    // Forgets every pellet and destroys the meshes; at start-up and in tests.
    static void ResetStatics();
};

}  // namespace quorbit
