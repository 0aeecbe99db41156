/*
 * Follows laboratory research from paying cores to the bonuses it grants. A draw checks its
 * conditions, spends cores, hands out one point per pick and raises levels as progress fills up;
 * the saved levels then feed the stat totals, which become multipliers, bonus minutes and a skip
 * chance. Tests set levels directly with SetResearch() when only the bonuses matter. The journal
 * records events in order, which shows that a refused draw has no effects and a paid one raises
 * its change before saving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/data/GameDataRequirements.h"
#include "core/rewards/Rewards.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Random.h"
#include "game/progression/LaboratoryResearchTest.h"
#include "progression/LaboratoryResearch.h"
#include "progression/RewardProgression.h"

namespace quorbit {
namespace {

class LaboratoryResearchDrawTest : public testing_support::LaboratoryResearchTest {
protected:
    // Adds the research change event to the journal as "changed", next to the entries the base
    // fixture provides.
    void SetUp() override {
        LaboratoryResearchTest::SetUp();
        Record(LaboratoryResearch::Changed(), "changed");
    }

    static void GiveCores(LaboratoryCurrencyType currency, int amount) {
        LaboratoryCurrencies::Add(currency, amount, "test");
    }

    // Turns a level and its progress into the total points spent. Level n costs 2n points, so
    // reaching level L takes 2 + 4 + … + 2L = L × (L + 1). Level 2 with progress 3 is 6 + 3 = 9.
    static int Points(std::int32_t level, std::int32_t progress) { return level * (level + 1) + progress; }
};

TEST_F(LaboratoryResearchDrawTest, DrawsNeedTheLaboratoryAnOpenGateASupportedCountAndTheCores) {
    EXPECT_EQ(LaboratoryResearch::Cost(10), 200);
    EXPECT_EQ(LaboratoryResearch::Cost(-3), 0);
    // At 20 cores a pick, 199 pays for one but falls one short of ten. Five would cost only 100,
    // so its refusal shows that the count itself is unsupported.
    GiveCores(LaboratoryCurrencyType::PurpleCore, 199);
    EXPECT_TRUE(LaboratoryResearch::CanDraw(LaboratoryCurrencyType::PurpleCore, 1));
    EXPECT_FALSE(LaboratoryResearch::CanDraw(LaboratoryCurrencyType::PurpleCore, 10));
    EXPECT_FALSE(LaboratoryResearch::CanDraw(LaboratoryCurrencyType::PurpleCore, 5));
    EXPECT_FALSE(LaboratoryResearch::CanDraw(LaboratoryCurrencyType::GreenCore, 1));
    EXPECT_TRUE(LaboratoryResearch::HasAnyAvailableDraw());
    {
        // The braces end the hold's lifetime before the laboratory is locked below, so the two
        // grounds for refusal are tested apart.
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("test");
        EXPECT_FALSE(LaboratoryResearch::TryDraw(LaboratoryCurrencyType::PurpleCore, 1));
        EXPECT_FALSE(LaboratoryResearch::HasAnyAvailableDraw());
    }
    unlocked_ = false;
    EXPECT_FALSE(LaboratoryResearch::TryDraw(LaboratoryCurrencyType::PurpleCore, 1));
    EXPECT_FALSE(LaboratoryResearch::TryDraw(LaboratoryCurrencyType::PurpleCore, 5));
    // The refused draws, whatever their reason, have spent nothing and raised neither a change nor
    // a save.
    EXPECT_EQ(LaboratoryCurrencies::Amount(LaboratoryCurrencyType::PurpleCore), 199);
    EXPECT_TRUE(journal_.empty());
}

// Five researches take ten points, so some take several: each appears once, in the order first picked.
TEST_F(LaboratoryResearchDrawTest, ATenDrawSpendsTwoHundredAndGivesOneRewardPerResearchPicked) {
    GiveCores(LaboratoryCurrencyType::GreenCore, 250);
    engine::Random::Shared().SetSeed(7);
    const auto result = LaboratoryResearch::TryDraw(LaboratoryCurrencyType::GreenCore, 10);
    ASSERT_TRUE(result);
    EXPECT_EQ(LaboratoryCurrencies::Amount(LaboratoryCurrencyType::GreenCore), 50);
    EXPECT_EQ(result->Currency, LaboratoryCurrencyType::GreenCore);
    EXPECT_EQ(result->DrawCount, 10);
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed", "save"}));

    int points = 0;
    std::set<std::string> ids;
    bool repeated = false;
    for (const LaboratoryResearchReward& reward : result->Rewards) {
        SCOPED_TRACE(reward.Id);
        EXPECT_EQ(reward.Id[0], 'G');
        EXPECT_TRUE(ids.insert(reward.Id).second);
        // The points gained must equal the number of picks, even across a level-up. Three picks
        // from level 0 end at level 1 with progress 1, which is 2 + 1 = 3.
        EXPECT_EQ(Points(reward.AfterLevel, reward.AfterProgress) - Points(reward.BeforeLevel, reward.BeforeProgress),
                  reward.Count);
        EXPECT_EQ(reward.AfterLevel, LaboratoryResearch::Level(reward.Id));
        EXPECT_EQ(reward.AfterProgress, LaboratoryResearch::CurrentProgress(reward.Id));
        repeated = repeated || reward.Count > 1;
        points += reward.Count;
    }
    EXPECT_EQ(points, 10);
    EXPECT_TRUE(repeated);

    // The same seed draws the same researches.
    const std::vector<LaboratoryResearchReward> first = result->Rewards;
    // Restores the starting state of the first draw: no levels or progress, and 50 + 150 = 200
    // cores. With the seed set again, the picks and their order must match.
    ProcessPlayerData().LaboratoryResearchLevels.Clear();
    ProcessPlayerData().LaboratoryResearchProgress.Clear();
    GiveCores(LaboratoryCurrencyType::GreenCore, 150);
    engine::Random::Shared().SetSeed(7);
    const auto again = LaboratoryResearch::TryDraw(LaboratoryCurrencyType::GreenCore, 10);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->Rewards.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again->Rewards[i].Id, first[i].Id);
        EXPECT_EQ(again->Rewards[i].Count, first[i].Count);
    }
}

TEST_F(LaboratoryResearchDrawTest, YellowCoresDrawFromEveryResearch) {
    // Enough for six draws of ten at 200 cores each. The 60 picks are there to make a missing
    // colour practically impossible: with even picks over the 15 researches the odds are about 3 ×
    // (2/3)^60.
    GiveCores(LaboratoryCurrencyType::YellowCore, 20 * 60);
    std::set<char> colours;
    for (int draw = 0; draw < 6; ++draw) {
        const auto result = LaboratoryResearch::TryDraw(LaboratoryCurrencyType::YellowCore, 10);
        ASSERT_TRUE(result);
        for (const LaboratoryResearchReward& reward : result->Rewards) colours.insert(reward.Id[0]);
    }
    EXPECT_EQ(colours, (std::set<char>{'G', 'K', 'P'}));
}

// Every purple research starts alike, so whichever a single draw picks shows the level-up loop.
TEST_F(LaboratoryResearchDrawTest, OnePointRaisesTheLevelWhenProgressReachesTwiceTheNextLevel) {
    struct Case {
        std::int32_t level, progress, afterLevel, afterProgress;
    };
    // The drawn point is added first, then levels are bought while progress lasts. From 0/7
    // progress becomes 8; level 1 takes 2 and leaves 6, level 2 takes 4 and leaves 2, and level 3
    // would need 6, so it stops at 2/2.
    for (const Case& c : {
             Case{0, 0, 0, 1}, Case{0, 1, 1, 0},  // 2 points for level 1
             Case{1, 2, 1, 3}, Case{1, 3, 2, 0},  // 4 more for level 2
             Case{0, 7, 2, 2},                    // a saved surplus climbs several levels
             Case{-3, -1, 0, 1},                  // negative values read 0
         }) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.progress);
        // The pick is random, so all five purple researches get the same state and the result does
        // not depend on which one is drawn.
        for (const char* id : {"P1", "P2", "P3", "P4", "P5"}) SetResearch(id, c.level, c.progress);
        GiveCores(LaboratoryCurrencyType::PurpleCore, 20);
        const auto result = LaboratoryResearch::TryDraw(LaboratoryCurrencyType::PurpleCore, 1);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Rewards.size(), 1u);
        const LaboratoryResearchReward& reward = result->Rewards[0];
        EXPECT_EQ(reward.Count, 1);
        EXPECT_EQ(reward.BeforeLevel, std::max(0, c.level));
        EXPECT_EQ(reward.AfterLevel, c.afterLevel);
        EXPECT_EQ(reward.AfterProgress, c.afterProgress);
        EXPECT_EQ(reward.LeveledUp(), c.afterLevel > std::max(0, c.level));
        EXPECT_EQ(LaboratoryResearch::RequiredProgress(reward.Id), 2 * (c.afterLevel + 1));
    }
}

TEST_F(LaboratoryResearchDrawTest, AColourPoolOfOtherThanFiveStopsTheDrawBeforeSpending) {
    std::vector<std::string> rows = Rows();
    // Moves G1 to purple, leaving four green researches. The table still has 15 rows with distinct
    // ids, so it loads, and the fault shows only when green is drawn.
    rows[5] = "G1,PurpleCore,1,2,OfflineMaxMinutes,Fixed,0,0,2.5";
    SetResearchTable(Table(rows));
    GiveCores(LaboratoryCurrencyType::GreenCore, 20);
    EXPECT_EQ(ErrorOf<GameDataError>([] { LaboratoryResearch::TryDraw(LaboratoryCurrencyType::GreenCore, 1); }),
              "[LaboratoryResearch] GreenCore requires 5 candidates, found 4.");
    // The pool is checked before payment, so the exception leaves the cores untouched.
    EXPECT_EQ(LaboratoryCurrencies::Amount(LaboratoryCurrencyType::GreenCore), 20);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(LaboratoryResearchDrawTest, StatTotalsSumTheResearchValuesOfEachStat) {
    // With no research levels the total is 0, which gives the neutral factor 1.
    EXPECT_DOUBLE_EQ(LaboratoryResearch::AttackMultiplier(), 1);
    SetResearch("P1", 2);  // Attack 20
    SetResearch("G3", 3);  // Attack 30
    SetResearch("K1", 1);  // Attack 2 × 5
    SetResearch("P2", 1);  // GoldGain 10
    SetResearch("P3", 4);  // CriticalDamage 40
    SetResearch("G5", 1);  // CriticalDamage 10
    SetResearch("P4", 3);  // RebirthReward 30
    SetResearch("P5", 5);  // OfflineReward 50
    SetResearch("G1", 3);  // OfflineMaxMinutes 7.5
    SetResearch("G2", 2);  // StageSkipChance 60
    // Purple, green and pink researches with the same stat add up before the conversion: 20 + 30 +
    // 10 = 60 percent, and the multiplier is 1 + 60 / 100 = 1.6.
    EXPECT_DOUBLE_EQ(LaboratoryResearch::Total(LaboratoryResearchStat::Attack), 60);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::AttackMultiplier(), 1.6);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::GoldMultiplier(), 1.1);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::CriticalDamageBonus(), 50);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::RebirthRewardMultiplier(), 1.3);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::OfflineRewardMultiplier(), 1.5);
    // Three levels of 2.5 make 7.5 minutes. The bonus drops the fraction, while Value() below
    // still reports 7.5.
    EXPECT_EQ(LaboratoryResearch::OfflineMaxBonusMinutes(), 7);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::StageSkipChance(), 60);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::Value("G1"), 7.5);

    SetResearch("G2", 4);  // 120 reads 100
    EXPECT_DOUBLE_EQ(LaboratoryResearch::StageSkipChance(), 100);
}

// Payments see the laboratory only through the installed RewardProgression. Granted gold takes the
// gold factor, 100 × 1.1 = 110. Offline gold multiplies both factors, 100 × 1.1 × 1.5 = 165;
// adding the percentages would give 160.
TEST_F(LaboratoryResearchDrawTest, GoldPaymentsIncludeTheLaboratoryGoldAndOfflineFactors) {
    Rewards::SetProgression(std::make_shared<RewardProgression>());
    SetResearch("P2", 1);  // GoldGain 10
    SetResearch("P5", 5);  // OfflineReward 50
    Rewards::GrantGold(100);
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 110);
    EXPECT_EQ(Rewards::OfflineGoldAmount(BigNumber::FromLong(100), 0).ToLongClamped(), 165);
}

TEST_F(LaboratoryResearchDrawTest, NegativeTotalsAddNothing) {
    std::vector<std::string> rows = Rows();
    rows[0] = "P1,PurpleCore,1,1,Attack,Fixed,0,0,-10";
    rows[5] = "G1,GreenCore,1,2,OfflineMaxMinutes,Fixed,0,0,-2.5";
    rows[6] = "G2,GreenCore,2,2,StageSkipChance,Fixed,0,0,-30";
    SetResearchTable(Table(rows));
    // Level 2 makes the totals -20, -5 and -60. They are held at zero, so attack stays at 1 and
    // does not drop to 0.8, and neither the minutes nor the chance goes negative.
    for (const char* id : {"P1", "G1", "G2"}) SetResearch(id, 2);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::AttackMultiplier(), 1);
    EXPECT_EQ(LaboratoryResearch::OfflineMaxBonusMinutes(), 0);
    EXPECT_DOUBLE_EQ(LaboratoryResearch::StageSkipChance(), 0);
}

TEST_F(LaboratoryResearchDrawTest, TheStageSkipRollsOnlyWhileUnlockedWithAChance) {
    auto advances = [] {
        int skips = 0;
        // A resolved clear advances one stage, or two when the skip succeeds, so subtracting 1
        // counts the skips among the 1000 rolls.
        for (int roll = 0; roll < 1000; ++roll) skips += LaboratoryResearch::ResolveOnlineStageAdvanceCount() - 1;
        return skips;
    };
    EXPECT_EQ(advances(), 0);
    SetResearch("G2", 4);  // 120 reads 100
    EXPECT_EQ(advances(), 1000);
    SetResearch("G2", 1);  // 30
    const int skips = advances();
    // A chance of 30 percent gives about 300 skips in 1000 rolls. The spread is roughly 14.5, so
    // the bounds leave more than three times that on either side.
    EXPECT_GT(skips, 250);
    EXPECT_LT(skips, 350);
    // G2 keeps its level and its 30 percent, so the zero that follows comes from the lock alone.
    unlocked_ = false;
    EXPECT_EQ(advances(), 0);
}

}  // namespace
}  // namespace quorbit
