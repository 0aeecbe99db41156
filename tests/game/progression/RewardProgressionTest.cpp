/*
 * Checks that the installed reward progression feeds its factors into gold payments and grants
 * medals by name. Each gold test sets up owned items, upgrades or a buff, then pays 100 gold both
 * live and offline, where the factors differ. The progression is reached through Rewards, so SetUp
 * has to install it before a test pays anything.
 */
#include "progression/RewardProgression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/currency/GoldWallet.h"
#include "core/data/rows/EngineRow.h"
#include "core/data/rows/MedalRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/rewards/Rewards.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/Medals.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

class RewardProgressionTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        Rewards::SetProgression(std::make_shared<RewardProgression>());
    }
};

// Owned skins add 40 + 60 % and the equipped engines 20 + 30 %: 100 gold pays 100 × 2 × 1.5, offline at
// gold level 7 also × 1.07795^7.
TEST_F(RewardProgressionTest, GoldPaymentsIncludeTheSkinAndEngineFactors) {
    SetTable<SkinRow>("Skin", "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier\nA,k,0,0,0,40\nB,k,9,0,0,60\n");
    SetTable<EngineRow>("Engine", "Name,Localize,Grade,GoldMultiplier\nE1,engine_1,D,20\nE2,engine_2,D,30\n");
    PlayerData& data = ProcessPlayerData();
    for (const char* skin : {"A", "B"}) data.OwnedSkins.Add(std::string(skin));
    // Engine 3 is owned but not equipped, so its bonus must not count: with another 30 % the
    // payment would be 360 instead of 300.
    for (const char* engine : {"1|0|0", "2|0|1", "3|0|1"}) data.OwnedEngines.Add(std::string(engine));
    for (const char* id : {"1", "2"}) data.EquippedEngines.Add(std::string(id));

    Rewards::GrantGold(100);
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 300);
    // 300 × 1.07795^7 is about 507.35, and the fraction is dropped.
    EXPECT_EQ(Rewards::OfflineGoldAmount(BigNumber::FromLong(100), 7).ToLongClamped(), 507);
}

// GoldGain at level 10 gives 1.07795^10 ≈ 2.118 and the running gold buff 2: 100 gold pays 423 live and
// 211 offline, where the buff does not apply.
TEST_F(RewardProgressionTest, GoldPaymentsIncludeTheGoldGainUpgradeAndTheRunningGoldBuff) {
    // 2000 permille is a factor of 2.
    assets_.Set("Config/FeatureBalanceConfig",
                R"({"_adBuffs":[{"_type":"Gold","_durationSeconds":60,"_multiplierPermille":2000}]})");
    auto clock = std::make_shared<testing_support::FakeServerTime>();
    clock->now = 5000;
    ServerTime::SetSource(clock);
    PlayerData& data = ProcessPlayerData();
    data.UpgradeLevels.Set("GoldGain", 10);
    // The clock stands at 5000, so the buff still has 60 seconds to run.
    data.GoldBuffUntilUnix.SetValue(5060);

    Rewards::GrantGold(100);
    // About 423.66 before the fraction is dropped. Cutting to 211 before doubling would give 422,
    // so the factors are multiplied first.
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 423);
    EXPECT_EQ(Rewards::OfflineGoldAmount(BigNumber::FromLong(100)).ToLongClamped(), 211);
}

TEST_F(RewardProgressionTest, RewardsGrantMedalsByName) {
    SetTable<MedalRow>("Medal", "Name,Localize,Grade\nPaw,k,D\n");
    SetDrawConfig(R"({"_medal":{"_maxOwned":1}})");
    IRewardProgression& progression = *Rewards::Progression();
    // No row is named Claw, and its refusal leaves the single medal place free for Paw.
    EXPECT_FALSE(progression.GrantMedal("Claw"));
    EXPECT_TRUE(progression.GrantMedal("Paw"));
    EXPECT_FALSE(progression.GrantMedal("Paw"));  // full
    EXPECT_EQ(Medals::Owned().size(), 1u);
}

}  // namespace
}  // namespace quorbit
