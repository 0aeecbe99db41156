#pragma once
// The merged meshes of every baked effect clip in play.
// Least form until the projectile visuals land: no clip registers yet, so there is nothing to clear.

namespace quorbit {

class BakedWeaponVfxBatch {
public:
    BakedWeaponVfxBatch() = delete;

    // Forgets every registered clip and its cached geometry, when a field is cleared.
    static void Clear() {}
};

}  // namespace quorbit
