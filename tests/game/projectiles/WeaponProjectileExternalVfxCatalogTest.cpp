/*
 * Checks the lookups that turn a weapon type and visual style into effect templates, scales and
 * emission times, along with the fallbacks for types they do not know. The first two tests call
 * them without a fixture; the later ones use the asset fixture because tuning data can override
 * shot effects and blast scales. Blast scaling follows the blast radius and is written into a
 * ProjectileConfig in place. New tuning is put in force by resetting the resource cache and then
 * reloading the theme database.
 */
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"

#include <gtest/gtest.h>

#include "ProjectileAssetTest.h"
#include "core/resources/ResourceManager.h"
#include "presentation/ThemeDatabase.h"
#include "projectiles/ProjectileConfig.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatTuning.h"

namespace quorbit {
namespace {

using nlohmann::json;
using testing_support::ExpectNear;
using Catalog = WeaponProjectileExternalVfxCatalog;
using Style = ProjectileVisualStyle;

// Lies just past ThreeAttack, which is 6, and so reaches the fallbacks. The tuning test at the end
// gives this same number an entry.
const WeaponType Unknown = static_cast<WeaponType>(7);

TEST(WeaponProjectileExternalVfxCatalog, TemplatesComeFromTheTwoPacks) {
    struct Case {
        WeaponType type;
        const char* shot;
        const char* burst;
        const char* muzzle;
    };
    const Case cases[] = {
        {WeaponType::Projectile, "P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_01",
         "P1/Projectiles/LaserProjectiles/pref_Laser_Hit_01", "P2/Projectile/EnergyProjectiles/pref_Energy_Flare_04"},
        {WeaponType::Spread, "P1/Projectiles/LaserProjectiles/pref_Laser_Projectile_04",
         "P1/Projectiles/LaserProjectiles/pref_Laser_Hit_01", "P2/Projectile/WaveProjectiles/pref_Wave_Flare_03"},
        {WeaponType::Pierce, "P2/Projectile/EnergyProjectiles/pref_Energy_Projectile_02",
         "P2/Projectile/EnergyProjectiles/pref_Energy_Hit_02", "P1/Projectiles/PlasmaProjectiles/pref_Plasma_Flare_03"},
        {WeaponType::Explode, "P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_04",
         "P2/Projectile/WaveProjectiles/pref_Wave_Hit_01", "P2/Projectile/WaveProjectiles/pref_Wave_Flare_01"},
        {WeaponType::Missile, "P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_03",
         "P2/Projectile/WaveProjectiles/pref_Wave_Hit_03", "P1/Projectiles/PlasmaProjectiles/pref_Plasma_Flare_01"},
        {WeaponType::Laser, "P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_05",
         "P2/Projectile/EnergyProjectiles/pref_Energy_Hit_04", "P2/Projectile/SphereProjectiles/pref_Sphere_Flare_03"},
        {WeaponType::ThreeAttack, "P2/Projectile/SphereProjectiles/pref_Sphere_Projectile_03",
         "P2/Projectile/WaveProjectiles/pref_Wave_Hit_02", "P2/Projectile/SphereProjectiles/pref_Sphere_Flare_05"},
    };
    const std::string root = "Prefabs/VFX/SpaceShooter/";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Catalog::ShotPath(c.type), root + c.shot);
        EXPECT_EQ(Catalog::BurstPath(c.type), root + c.burst);
        EXPECT_EQ(Catalog::MuzzlePath(c.type), root + c.muzzle);
        EXPECT_EQ(Catalog::Path(c.type, Style::Shot), root + c.shot);
        EXPECT_EQ(Catalog::Path(c.type, Style::Burst), root + c.burst);
        // Beams have no template here, so even a known type yields an empty path.
        EXPECT_EQ(Catalog::Path(c.type, Style::Beam), "");
        EXPECT_TRUE(Catalog::HasMuzzleVfx(c.type));
    }
    // One value lies above the known range and one below it, so a lookup that checks only one end
    // would be caught.
    for (WeaponType type : {Unknown, static_cast<WeaponType>(-1)}) {
        EXPECT_EQ(Catalog::ShotPath(type), "");
        EXPECT_EQ(Catalog::BurstPath(type), "");
        EXPECT_FALSE(Catalog::HasMuzzleVfx(type));
    }
}

TEST(WeaponProjectileExternalVfxCatalog, ScalesAndEmissionTimesFollowTheTypeAndStyle) {
    // A row needs one vector and one burst number because beams share the shot scale and bursts
    // use the same factor on all three axes. An unknown type still gets usable values: 1.1 for
    // shots, 0.36 for bursts and 0.22 for emission.
    struct Case {
        WeaponType type;
        engine::Vector3 shot;
        float burst, emission;
    };
    const Case cases[] = {
        {WeaponType::Projectile, {0.36f, 0.36f, 0.36f}, 0.36f, 0.22f},
        {WeaponType::Spread, {0.18f, 0.18f, 0.18f}, 0.36f, 0.22f},
        {WeaponType::Pierce, {0.12f, 0.16f, 0.36f}, 0.36f, 0.22f},
        {WeaponType::Explode, {0.44f, 0.44f, 0.44f}, 0.14f, 0.27f},
        {WeaponType::Missile, {0.3f, 0.3f, 0.3f}, 0.14f, 0.27f},
        {WeaponType::Laser, {0.62f, 0.36f, 0.72f}, 0.36f, 0.32f},
        {WeaponType::ThreeAttack, {0.24f, 0.24f, 0.24f}, 0.36f, 0.27f},
        {Unknown, {1.1f, 1.1f, 1.1f}, 0.36f, 0.22f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ExpectNear(Catalog::Scale(c.type, Style::Shot), c.shot);
        ExpectNear(Catalog::Scale(c.type, Style::Beam), c.shot);
        ExpectNear(Catalog::Scale(c.type, Style::Burst), {c.burst, c.burst, c.burst});
        EXPECT_FLOAT_EQ(Catalog::BurstEmissionDuration(c.type), c.emission);
        EXPECT_EQ(Catalog::Euler(c.type, Style::Shot), engine::Vector3{});
    }
}

// Needs a suite name of its own, since gtest does not allow TEST and TEST_F to be mixed in one
// suite.
class WeaponProjectileExternalVfxCatalogTest : public testing_projectiles::ProjectileAssetTest {};

TEST_F(WeaponProjectileExternalVfxCatalogTest, BlastImpactsCoverTheirRadius) {
    // Read at run time so that the expected values follow the tuning instead of repeating its
    // number.
    const float h = CombatTuning::MonsterHitRadius();
    EXPECT_FLOAT_EQ(Catalog::RadiusImpactScale(WeaponType::Explode, 1), (1 + h) * 0.6f);
    // A radius of 0.05 is raised to 0.1 before h is added and the sum multiplied by 0.6. The
    // missile below gets no h: 2 * 0.6 = 1.2.
    EXPECT_FLOAT_EQ(Catalog::RadiusImpactScale(WeaponType::Explode, 0.05f), (0.1f + h) * 0.6f);
    EXPECT_FLOAT_EQ(Catalog::RadiusImpactScale(WeaponType::Missile, 2), 1.2f);

    ProjectileConfig explode{.Style = Style::Burst, .ExternalVfxPath = "Fx/Boom", .ExternalVfxScale = {1, 1, 1}};
    Catalog::ApplyBurstRadiusScale(explode, WeaponType::Explode, 0.05f);
    // The stored world radius is the raised blast radius without h; only the scale includes h.
    EXPECT_FLOAT_EQ(explode.ExternalVfxWorldRadius, 0.1f);
    const float scale = (0.1f + h) * 0.6f;
    ExpectNear(explode.ExternalVfxScale, {scale, scale, scale});

    // Unequal axes make a rescale visible, since a blast scale sets all three to one value.
    const ProjectileConfig original{.ExternalVfxPath = "Fx/Boom", .ExternalVfxScale = {1, 2, 3}};
    // Two types without a blast scale, and a blast type whose path is only spaces. Each must keep
    // its scale and a world radius of 0.
    const std::pair<WeaponType, const char*> untouched[] = {
        {WeaponType::Laser, "Fx/Boom"}, {WeaponType::Projectile, "Fx/Boom"}, {WeaponType::Missile, "  "}};
    for (const auto& [type, path] : untouched) {
        SCOPED_TRACE(static_cast<int>(type));
        ProjectileConfig config = original;
        config.ExternalVfxPath = path;
        Catalog::ApplyBurstRadiusScale(config, type, 1);
        EXPECT_EQ(config.ExternalVfxScale, original.ExternalVfxScale);
        EXPECT_FLOAT_EQ(config.ExternalVfxWorldRadius, 0);
    }
}

TEST_F(WeaponProjectileExternalVfxCatalogTest, TheTuningDecidesShotEffectsAndBlastScalesWhereItHasAnEntry) {
    EXPECT_TRUE(Catalog::UsesShotVfx(WeaponType::Pierce));
    EXPECT_FALSE(Catalog::UsesShotVfx(Unknown));
    // Type 2 is Pierce, 7 is Unknown and 4 is Missile. The empty path turns Pierce's shot effect
    // off, the filled one turns Unknown's on, and Spread, which has no entry, keeps its default.
    Tuning(json::array({{{"Type", 2}, {"ShotVfxPath", ""}},
                        {{"Type", 7}, {"ShotVfxPath", "Fx/Seven"}},
                        {{"Type", 4}, {"BurstRadiusVisualScale", 0.1}}}));
    // The checks above may have loaded the old tuning already, so the cache is dropped before the
    // reload; in the other order the reload could pick up cached data.
    ResourceManager::ResetSharedCache();
    ThemeDatabase::Reload();
    EXPECT_FALSE(Catalog::UsesShotVfx(WeaponType::Pierce));
    EXPECT_TRUE(Catalog::UsesShotVfx(Unknown));
    EXPECT_TRUE(Catalog::UsesShotVfx(WeaponType::Spread));
    // With the factor 0.1, a radius of 0.02 gives 0.002, or 0.01 if first raised to 0.1. The
    // expected 0.02 is above both, so tiny blasts keep a minimum scale, while a radius of 1 gives
    // the plain 0.1.
    EXPECT_FLOAT_EQ(Catalog::RadiusImpactScale(WeaponType::Missile, 0.02f), 0.02f);
    EXPECT_FLOAT_EQ(Catalog::RadiusImpactScale(WeaponType::Missile, 1), 0.1f);
}

}  // namespace
}  // namespace quorbit
