// How an effect template, authored facing +z with +y up, is turned into the play plane.

#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

// Takes +z to +x, +y to +z and +x to +y: a third of a turn about (1, 1, 1).
constexpr engine::Quaternion kTemplateToPlane{0.5f, 0.5f, 0.5f, 0.5f};

constexpr std::string_view kBakedPierceShotPath = "Prefabs/VFX/SpaceShooter/Composites/PF_PierceShot_Baked";
constexpr std::string_view kPierceMuzzleKey = "Muzzle_Pierce";

}  // namespace

engine::Quaternion Rotation(const ProjectileConfig& config) {
    engine::Quaternion rotation = engine::Quaternion::Euler(config.ExternalVfxEuler) * kTemplateToPlane;
    // The pierce art is authored a quarter turn about its own forward axis from the others.
    if (config.ExternalVfxPath == kBakedPierceShotPath || config.Key == kPierceMuzzleKey)
        rotation = rotation * engine::Quaternion::Euler(0, 0, 90);
    return rotation;
}

}  // namespace quorbit::ProjectileExternalVfxUtility
