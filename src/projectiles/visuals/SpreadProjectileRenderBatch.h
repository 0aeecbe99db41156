#pragma once
// The shared ribbons and particles of spread pellets, drawn once per displayed frame.
// Least form until the projectile visuals land: no pellet registers yet, so there is nothing to draw.

namespace quorbit {

class SpreadProjectileRenderBatch {
public:
    SpreadProjectileRenderBatch() = delete;

    // Draws every registered pellet with its trail advanced at the effect speed; after every projectile tick.
    static void Render(float playbackSpeed) { (void)playbackSpeed; }
    // Drops every pellet and empties the meshes, when a field is cleared.
    static void ClearRenderedMeshes() {}
};

}  // namespace quorbit
