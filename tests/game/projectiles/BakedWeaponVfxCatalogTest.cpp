#include "projectiles/visuals/BakedWeaponVfxCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "ProjectileAssetTest.h"
#include "engine/core/Log.h"

namespace quorbit {
namespace {

using nlohmann::json;
using Catalog = BakedWeaponVfxCatalog;

const std::string Muzzle = "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Flare_03";

class BakedWeaponVfxCatalogTest : public testing_projectiles::ProjectileAssetTest {
protected:
    void Clip(const std::string& source, int version) const {
        assets_.Set("BakedVFX/" + source, json{{"_sourceResourcePath", source}, {"_bakeVersion", version}}.dump());
    }
};

TEST(BakedWeaponVfxCatalog, WeaponEffectsAreTheTemplatesUnderTheRoot) {
    struct Case {
        std::string path;
        bool weapon, baked;
    };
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
    Clip(stale, 10);
    Clip(std::string(Catalog::SingleShotPath), 11);
    Clip("Prefabs/Other/pref_Fx", 11);

    const Asset<BakedWeaponVfxClip> clip = Catalog::Get(Muzzle);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SourceResourcePath(), Muzzle);
    EXPECT_EQ(Catalog::Get(Muzzle), clip);
    EXPECT_EQ(Catalog::Get(stale), nullptr);
    EXPECT_EQ(Catalog::GetCollision(stale), nullptr);
    EXPECT_EQ(Catalog::Get("Prefabs/VFX/SpaceShooter/P2/Projectile/None"), nullptr);
    EXPECT_EQ(Catalog::Get("Prefabs/Other/pref_Fx"), nullptr);
    EXPECT_EQ(Catalog::GetCollision("Prefabs/Other/pref_Fx"), nullptr);
    EXPECT_EQ(Catalog::Get(Catalog::SingleShotPath), nullptr);
    EXPECT_NE(Catalog::GetCollision(Catalog::SingleShotPath), nullptr);
}

TEST_F(BakedWeaponVfxCatalogTest, AMissingClipIsReportedOncePerPath) {
    engine::LogCapture log;
    const std::string other = "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Hit_02";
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

}  // namespace
}  // namespace quorbit
