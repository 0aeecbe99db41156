#include "stage/StagePoolBudget.h"

#include <gtest/gtest.h>

#include <string>

#include "core/save/ProcessPlayerData.h"
#include "game/stage/StageConfigTest.h"
#include "presentation/InGameObjectPool.h"
#include "progression/ItemText.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

// The pool keys of a grade-D Projectile's shots, bursts and muzzle flashes.
constexpr const char* kProjectileKeys[] = {"Shot_Projectile", "Burst_Projectile", "Muzzle_Projectile"};

class StagePoolBudgetTest : public StageConfigTest {
protected:
    void SetUp() override {
        StageConfigTest::SetUp();
        for (const char* name : {"PF_Player", "PF_Companion", "PF_Target", "PF_Boss", "PF_Projectile"}) {
            assets_.Set(std::string("Prefabs/") + name, R"({"components": [{"type": "InGamePoolItem"}]})", ".json");
        }
    }

    static void Equip(int count) {
        for (int id = 1; id <= count; ++id) {
            ProcessPlayerData().OwnedWeapons.Add(EncodeWeapon({id, WeaponGrade::D, WeaponType::Projectile}));
            ProcessPlayerData().EquippedWeapons.Add(std::to_string(id));
        }
    }

    static int Run(StagePrewarm prewarm) {
        int frames = 1;
        while (prewarm.Step()) ++frames;
        return frames;
    }

    static int Available(const char* key) { return InGameObjectPool::Stats(key).Available; }
    static int ProjectilesAvailable() {
        int sum = 0;
        for (const char* key : kProjectileKeys) sum += Available(key);
        return sum;
    }
    static int Budget(const char* key) { return InGameObjectPool::Stats(key).Budget; }
};

TEST_F(StagePoolBudgetTest, ABossStageBudgetsItsNormalTargetsAndPrewarmsOneBoss) {
    Equip(1);
    Run(StagePoolBudget::PrewarmAsync(10, true));

    EXPECT_EQ(Budget("PF_Target"), 9);
    EXPECT_EQ(Available("PF_Target"), 9);
    EXPECT_EQ(Budget("PF_Boss"), 2);
    EXPECT_EQ(Available("PF_Boss"), 1);
    EXPECT_EQ(Budget("PF_Companion"), 2);
    EXPECT_EQ(Budget("PF_TargetIndicator"), 1);
    EXPECT_EQ(Available("PF_Player"), 1);
}

TEST_F(StagePoolBudgetTest, ALargeStageIsCappedByTheTuning) {
    Equip(1);
    Run(StagePoolBudget::PrewarmAsync(500, false));

    EXPECT_EQ(Budget("PF_Target"),
              StageFieldTuning::BaseTargetViewPoolSize() + StageFieldTuning::TargetViewPoolExtra());
    EXPECT_EQ(Available("PF_Target"), StageFieldTuning::BaseTargetViewPoolSize());
    EXPECT_EQ(Available("PF_Boss"), 0);
}

TEST_F(StagePoolBudgetTest, CompanionsAndProjectilesFollowTheEquippedWeapons) {
    struct Case {
        int equipped, companions;
    };
    // A save listing more weapons than the three slots prewarms for the three.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{10, 2}}) {
        SetUp();
        Equip(c.equipped);
        Run(StagePoolBudget::PrewarmAsync(1, false));
        EXPECT_EQ(Available("PF_Companion"), c.companions) << c.equipped;
        // At least the base pool of 320 over the three keys of a grade-D Projectile, the extra budget
        // spread over them within the least budget a key.
        for (const char* key : kProjectileKeys) {
            EXPECT_EQ(Available(key), 107) << c.equipped << " " << key;
            EXPECT_EQ(Budget(key), 448) << c.equipped << " " << key;
        }
        TearDown();
    }
}

TEST_F(StagePoolBudgetTest, EachPoolFillsAtItsRateAndHandsOverWithinAFrame) {
    Equip(1);
    StagePrewarm prewarm = StagePoolBudget::PrewarmAsync(9, false);

    // The player and the first six projectiles come in the first frame.
    EXPECT_TRUE(prewarm.Step());
    EXPECT_EQ(Available("PF_Player"), 1);
    EXPECT_EQ(Available(kProjectileKeys[0]), 6);
    // 3 x 107 projectiles at 6 a frame, across their keys: the targets start in the frame of the last ones.
    int projectiles = 6;
    for (int frame = 2; frame < 54; ++frame) {
        ASSERT_TRUE(prewarm.Step());
        const int now = ProjectilesAvailable();
        ASSERT_EQ(now - projectiles, 6) << frame;
        projectiles = now;
    }
    EXPECT_TRUE(prewarm.Step());
    EXPECT_EQ(ProjectilesAvailable(), 3 * 107);
    EXPECT_EQ(Available("PF_Target"), 8);
    EXPECT_FALSE(prewarm.Step());
    EXPECT_EQ(Available("PF_Target"), 9);
}

TEST_F(StagePoolBudgetTest, PoolsAlreadyFullCostNoFrame) {
    Equip(1);
    Run(StagePoolBudget::PrewarmAsync(9, false));
    EXPECT_EQ(Run(StagePoolBudget::PrewarmAsync(9, false)), 1);
}

}  // namespace
}  // namespace quorbit
