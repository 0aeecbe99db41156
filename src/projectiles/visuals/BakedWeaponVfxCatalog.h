#pragma once
// Which weapon effect templates play as baked clips, loading the clips through the shared resource loader
// and reporting each missing clip once per process. A clip whose bake version is not the required one is
// treated as missing. Main thread only.

#include <cstdint>
#include <string_view>

#include "core/resources/AssetLoader.h"
#include "projectiles/visuals/BakedWeaponVfxClip.h"

namespace quorbit {

class BakedWeaponVfxCatalog {
public:
    BakedWeaponVfxCatalog() = delete;

    // Clips lie at Root + the template's resource path.
    static constexpr std::string_view Root = "BakedVFX/";
    static constexpr std::string_view WeaponVfxRoot = "Prefabs/VFX/SpaceShooter/";
    // Always plays as its live template; its clip only serves collision extents.
    static constexpr std::string_view SingleShotPath =
        "Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_01";
    static constexpr std::string_view PierceShotPath =
        "Prefabs/VFX/SpaceShooter/P2/Projectile/EnergyProjectiles/pref_Energy_Projectile_02";
    static constexpr std::string_view MissileShotPath =
        "Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_03";
    static constexpr std::string_view ExplodeShotPath =
        "Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_04";
    static constexpr std::string_view RicochetShotPath =
        "Prefabs/VFX/SpaceShooter/P2/Projectile/SphereProjectiles/pref_Sphere_Projectile_03";

    // A non-blank path under WeaponVfxRoot.
    static bool IsWeaponVfx(std::string_view sourceResourcePath);
    // A weapon effect other than the single shot.
    static bool CanUseBakedRuntime(std::string_view sourceResourcePath);
    // The playable clip of the template; none when it may not play baked, has no clip or a clip of
    // another bake version.
    static Asset<BakedWeaponVfxClip> Get(std::string_view sourceResourcePath);
    // As Get, for every weapon effect the single shot included.
    static Asset<BakedWeaponVfxClip> GetCollision(std::string_view sourceResourcePath);
    static std::int32_t RequiredBakeVersion(std::string_view sourceResourcePath);
    // Logs the missing clip of a weapon effect as an error, the first time only.
    static void ReportMissing(std::string_view sourceResourcePath);
};

}  // namespace quorbit
