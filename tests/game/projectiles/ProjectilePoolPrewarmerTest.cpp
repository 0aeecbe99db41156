/*
 * Checks how the projectile pool is filled ahead of play: which pool keys the equipped weapons
 * fire, how many idle instances and what budget a key gets, and how the work is spread over
 * frames. The tests equip weapons through the player data, run the prewarmer and read the outcome
 * back from the pool's statistics. The routine forms run on a host component and move on with the
 * calls to Frame. Weapons have to be equipped first, because the prewarmer takes its configs from
 * the player data.
 */
#include "projectiles/ProjectilePoolPrewarmer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "ProjectileFixture.h"
#include "core/save/ProcessPlayerData.h"
#include "presentation/InGameObjectPool.h"
#include "progression/ItemText.h"
#include "projectiles/Projectile.h"

namespace quorbit {
namespace {

// Runs routines.
class RoutineHost final : public engine::Component {};

class ProjectilePoolPrewarmerTest : public testing_support::ProjectileFixture {
protected:
    // A weapon takes two entries: its encoded form among the owned ones and its id, as text, among
    // the equipped ones. The order of the list is the order of equipping, which decides whose
    // configs a type keeps.
    static void Equip(std::initializer_list<WeaponInstance> weapons) {
        for (const WeaponInstance& weapon : weapons) {
            ProcessPlayerData().OwnedWeapons.Add(EncodeWeapon(weapon));
            ProcessPlayerData().EquippedWeapons.Add(std::to_string(weapon.Id));
        }
    }
    // Keeps the order of the configs, so a comparison with a list of keys checks their order too.
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const ProjectileConfig& config : ProjectilePoolPrewarmer::EquippedConfigs()) keys.push_back(config.Key);
        return keys;
    }
    // Ten keys: a laser's four and three each of a projectile and a spread.
    static void EquipTenKeys() {
        Equip({{1, WeaponGrade::B, WeaponType::Laser},
               {2, WeaponGrade::B, WeaponType::Projectile},
               {3, WeaponGrade::B, WeaponType::Spread}});
    }
    // Idle instances of every key the equipped weapons fire.
    static int IdleProjectiles() {
        int sum = 0;
        for (const std::string& key : Keys()) sum += InGameObjectPool::Stats(key).Available;
        return sum;
    }
    RoutineHost& Host() { return engine::GameObject::Create("Host").AddComponent<RoutineHost>(); }
};

TEST_F(ProjectilePoolPrewarmerTest, TheTotalIsSharedOverTheKeysWithinTheLimits) {
    struct Case {
        std::size_t keys;
        int total, extra, perKey, budget;
    };
    // The share is the total over the keys, rounded up and held between 64 and 128: 216 / 10 gives
    // 22 and is raised to 64, 300 / 2 gives 150 and is cut to 128, 320 / 3 gives 107. The budget
    // adds the extra's share and is at least 448: 128 + 1000 / 2 = 628. Without keys the least
    // values come back and nothing is divided by zero.
    for (const Case c : {Case{10, 216, 96, 64, 448}, Case{2, 300, 96, 128, 448}, Case{2, 300, 1000, 128, 628},
                         Case{3, 320, 96, 107, 448}, Case{0, 10, 0, 64, 448}}) {
        const auto counts = ProjectilePoolPrewarmer::CountsFor(c.keys, c.total, c.extra);
        EXPECT_EQ(counts.PerKey, c.perKey) << c.keys << " " << c.total;
        EXPECT_EQ(counts.Budget, c.budget) << c.keys << " " << c.total;
    }
}

TEST_F(ProjectilePoolPrewarmerTest, TheKeysAreThoseTheEquippedWeaponsFire) {
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Shot_Projectile", "Burst_Projectile", "Muzzle_Projectile"}))
        << "a grade-D Projectile without any weapon";

    // Two lasers of different grades still give one set of four keys, as the keys follow the
    // weapon type.
    Equip({{1, WeaponGrade::B, WeaponType::Laser}, {2, WeaponGrade::S, WeaponType::Laser}});
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Shot_Laser", "Burst_Laser", "BeamPulse_Laser", "Muzzle_Laser"}));
    for (const ProjectileConfig& config : ProjectilePoolPrewarmer::EquippedConfigs())
        EXPECT_EQ(config.WeaponGrade, WeaponGrade::B) << "the first weapon of a type keeps its configs";
}

TEST_F(ProjectilePoolPrewarmerTest, TenKeysGetTheLeastFillAndBudgetEach) {
    EquipTenKeys();
    ASSERT_EQ(Keys().size(), 10u);
    ProjectilePoolPrewarmer::Prewarm(216, 96);
    for (const std::string& key : Keys()) {
        EXPECT_EQ(InGameObjectPool::Stats(key).Available, 64) << key;
        EXPECT_EQ(InGameObjectPool::Stats(key).Budget, 448) << key;
    }
}

TEST_F(ProjectilePoolPrewarmerTest, TheFrameSpreadFormMakesAtMostItsShareAFrame) {
    EquipTenKeys();
    const std::size_t looks = ProjectilePoolPrewarmer::AllWeaponVisuals().size();
    engine::RoutineHandle routine = Host().StartRoutine(ProjectilePoolPrewarmer::PrewarmAsync(216, 96, 6));
    // Starting the routine already makes the first share, before the first Frame call, so the
    // count starts at 1.
    int frames = 1;
    int before = 0;
    // Ten keys at the least fill of 64 make 640 idle objects.
    for (int idle = IdleProjectiles(); idle < 640; idle = IdleProjectiles(), ++frames) {
        ASSERT_LE(idle - before, 6) << frames;
        ASSERT_TRUE(engine::RoutineRunner::IsRunning(routine));
        before = idle;
        Frame();
    }
    EXPECT_EQ(frames, 107) << "640 objects at 6 a frame";
    // Then the looks of every weapon, 4 a frame, the first ones in the frame of the last objects.
    int warmupFrames = 0;
    for (; engine::RoutineRunner::IsRunning(routine); ++warmupFrames) Frame();
    // Ten looks, for example, would need (10 + 3) / 4 = 3 frames, and one of them was already
    // counted above.
    EXPECT_EQ(warmupFrames, static_cast<int>((looks + 3) / 4) - 1);
}

TEST_F(ProjectilePoolPrewarmerTest, TheLooksAreWarmedOncePerProcess) {
    const std::size_t looks = ProjectilePoolPrewarmer::AllWeaponVisuals().size();
    std::vector<std::string> visualKeys;
    for (const ProjectilePoolPrewarmer::WarmupVisual& visual : ProjectilePoolPrewarmer::AllWeaponVisuals()) {
        visualKeys.push_back(ProjectilePoolPrewarmer::VisualWarmupKey(visual.Config));
        EXPECT_EQ(visual.Key, visualKeys.back()) << "the key built once is the config's";
    }
    EXPECT_EQ(std::set<std::string>(visualKeys.begin(), visualKeys.end()).size(), looks) << "one config per look";

    engine::RoutineHandle first = Host().StartRoutine(ProjectilePoolPrewarmer::WarmAllWeaponVisualsAsync());
    int frames = 0;
    for (; engine::RoutineRunner::IsRunning(first); ++frames) Frame();
    EXPECT_EQ(frames, static_cast<int>((looks + 3) / 4) - 1) << "4 looks a frame, the first ones at once";

    // The warmed instance waits idle in the pool: held out, a second warm-up would have to make another.
    ASSERT_NE(InGameObjectPool::Spawn("Shot_Projectile", Projectile::TemplateName, "Held", {}, nullptr), nullptr);
    // With the idle instance held out, a repeated warm-up of this key would raise Created, which
    // the last check would notice.
    const int created = InGameObjectPool::Stats("Shot_Projectile").Created;
    ProjectilePoolPrewarmer::WarmAllWeaponVisuals();
    engine::RoutineHandle again = Host().StartRoutine(ProjectilePoolPrewarmer::WarmAllWeaponVisualsAsync());
    // With nothing left to warm, the routine ends inside StartRoutine and needs no frame.
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(again));
    EXPECT_EQ(InGameObjectPool::Stats("Shot_Projectile").Created, created);
}

TEST_F(ProjectilePoolPrewarmerTest, TheVisualKeyNamesTheLook) {
    ProjectileConfig config;
    config.Key = "Shot_Test";
    config.CoreColor = {1, 0.5f, 0, 1};
    config.GlowColor = {0, 0, 1, 0.25f};
    config.ExternalVfxPath = "Prefabs/VFX/Shot";
    config.ExternalVfxScale = {0.36f, 1, 0.12345f};
    // Colour channels are rounded to two hex digits, 0.5 × 255 = 127.5 to 80 and 0.25 × 255 =
    // 63.75 to 40. The scale keeps at most three decimals and drops trailing zeros.
    EXPECT_EQ(ProjectilePoolPrewarmer::VisualWarmupKey(config),
              "Shot_Test|FF8000FF|0000FF40|Prefabs/VFX/Shot|0.36,1,0.123");
}

}  // namespace
}  // namespace quorbit
