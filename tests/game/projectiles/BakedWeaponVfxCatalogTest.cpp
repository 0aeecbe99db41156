/*
 * Checks which effect paths count as weapon effects and when their baked clips may be used. The
 * path rules are tested on their own; other tests store small JSON clips under "BakedVFX/" plus
 * the effect path and ask the catalog for them. Get returns clips for playing, while GetCollision
 * also serves an effect that is not played from its clip. The last test switches to the shipped
 * assets and goes through the weapon types.
 */
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "ProjectileAssetTest.h"
#include "core/data/EnumNames.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "progression/Weapon.h"
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"

namespace quorbit {
namespace {

using nlohmann::json;
using Catalog = BakedWeaponVfxCatalog;

const std::string Muzzle = "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Flare_03";

class BakedWeaponVfxCatalogTest : public testing_projectiles::ProjectileAssetTest {
protected:
    // The clip has no frames, which is enough for tests of presence and version.
    void Clip(const std::string& source, int version) const {
        assets_.Set("BakedVFX/" + source, json{{"_sourceResourcePath", source}, {"_bakeVersion", version}}.dump());
    }
};

TEST(BakedWeaponVfxCatalog, WeaponEffectsAreTheTemplatesUnderTheRoot) {
    struct Case {
        std::string path;
        bool weapon, baked;
    };
    // The start of the path is compared as written, so a leading space or lower case rules it out.
    // The single shot is a weapon effect that is still not played from baked data.
    const Case cases[] = {
        {Muzzle, true, true},
        {std::string(Catalog::SingleShotPath), true, false},
        {std::string(Catalog::PierceShotPath), true, true},
        {"Prefabs/VFX/Other/pref_Hit", false, false},
        {" Prefabs/VFX/SpaceShooter/P1/x", false, false},
        {"prefabs/vfx/spaceshooter/P1/x", false, false},
        {"   ", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Catalog::IsWeaponVfx(c.path), c.weapon);
        EXPECT_EQ(Catalog::CanUseBakedRuntime(c.path), c.baked);
    }
    for (std::string_view path : {Catalog::PierceShotPath, Catalog::RicochetShotPath, std::string_view(Muzzle)})
        EXPECT_EQ(Catalog::RequiredBakeVersion(path), 11);
}

TEST_F(BakedWeaponVfxCatalogTest, ClipsPlayOnlyWithTheRequiredBakeVersion) {
    const std::string stale = "Prefabs/VFX/SpaceShooter/P1/Projectiles/LaserProjectiles/pref_Laser_Hit_01";
    Clip(Muzzle, 11);
    // One version behind the required 11, so the clip is treated as absent for playing and for
    // collision alike.
    Clip(stale, 10);
    Clip(std::string(Catalog::SingleShotPath), 11);
    // A current version does not help a path outside the weapon root.
    Clip("Prefabs/Other/pref_Fx", 11);

    const Asset<BakedWeaponVfxClip> clip = Catalog::Get(Muzzle);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SourceResourcePath(), Muzzle);
    // A repeated request returns the same shared clip, not a second copy.
    EXPECT_EQ(Catalog::Get(Muzzle), clip);
    EXPECT_EQ(Catalog::Get(stale), nullptr);
    EXPECT_EQ(Catalog::GetCollision(stale), nullptr);
    EXPECT_EQ(Catalog::Get("Prefabs/VFX/SpaceShooter/P2/Projectile/None"), nullptr);
    EXPECT_EQ(Catalog::Get("Prefabs/Other/pref_Fx"), nullptr);
    EXPECT_EQ(Catalog::GetCollision("Prefabs/Other/pref_Fx"), nullptr);
    // The single shot is refused for playing, but its clip still supplies the collision.
    EXPECT_EQ(Catalog::Get(Catalog::SingleShotPath), nullptr);
    EXPECT_NE(Catalog::GetCollision(Catalog::SingleShotPath), nullptr);
}

TEST_F(BakedWeaponVfxCatalogTest, AMissingClipIsReportedOncePerPath) {
    engine::LogCapture log;
    const std::string other = "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Hit_02";
    // Five calls give two errors: Muzzle is repeated, and the path outside the root and the empty
    // one are ignored.
    Catalog::ReportMissing(Muzzle);
    Catalog::ReportMissing(Muzzle);
    Catalog::ReportMissing(other);
    Catalog::ReportMissing("Prefabs/Other/pref_Fx");
    Catalog::ReportMissing("");
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[BakedWeaponVfx] Missing particle-free clip 'BakedVFX/" + Muzzle +
                             "'. Run Tools/Quorbit/VFX/Bake All Particle-Free Weapon VFX.");
    EXPECT_NE(errors[1].find(other), std::string::npos);
}

TEST_F(BakedWeaponVfxCatalogTest, ShippedEffectsHaveTemplatesAndClipsForEveryWeaponType) {
    // Lookups now go to the real asset folder, so an effect without a template or a current clip
    // fails under its type and path.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    using Effects = WeaponProjectileExternalVfxCatalog;
    for (WeaponType type : Weapon::Types) {
        SCOPED_TRACE(EnumName(type));
        for (const std::string& path : {Effects::ShotPath(type), Effects::BurstPath(type), Effects::MuzzlePath(type)}) {
            SCOPED_TRACE(path);
            EXPECT_NE(ResourceManager::GetShared<engine::Template>(path), nullptr);
            // Get would return null for the single shot even with its clip in place.
            const Asset<BakedWeaponVfxClip> clip = Catalog::GetCollision(path);
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->FrameCount(), 0);
        }
        BakedProjectileCollisionFrame body;
        // The result needs no null check: the shot path passed ASSERT_NE in the loop above, which
        // ends the test on null.
        EXPECT_TRUE(Catalog::GetCollision(Effects::ShotPath(type))->TryCollisionFrame(0.2f, body));
        EXPECT_GT(body.Forward, 0);
    }
}

}  // namespace
}  // namespace quorbit
