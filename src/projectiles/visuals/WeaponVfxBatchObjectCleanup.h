#pragma once
// The scene object under which every effect batch object lives, and the one sweep after start-up that
// removes batch objects left from before (every mesh renderer whose object carries a batch name).

#include <string_view>

namespace engine {
class GameObject;
}

namespace quorbit {

class WeaponVfxBatchObjectCleanup {
public:
    WeaponVfxBatchObjectCleanup() = delete;

    static constexpr std::string_view BakedPrefix = "BakedVfx_";
    static constexpr std::string_view SpreadTrailPrefix = "SpreadTrailBatch_";
    static constexpr std::string_view SpreadParticlePrefix = "SpreadParticleBatch_";
    static constexpr std::string_view BatchRootName = "@BakedWeaponVfx";

    // The root, found by name or made with its driver, and put back at the origin of the scene's top level.
    static engine::GameObject& BatchRoot();
    // Once after each reset: every mesh renderer on a batch-named object is switched off, its mesh let go
    // and its object destroyed.
    static void CleanupOnce();
    // True for a name that starts with one of the batch prefixes; false for an empty one.
    static bool IsBatchObject(std::string_view objectName);
    // The sweep is pending again and the remembered root forgotten.
    static void Reset();
};

}  // namespace quorbit
