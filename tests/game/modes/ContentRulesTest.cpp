/*
 * Checks how levels, time limits, rewards, target counts and stage configurations are derived from
 * the design tables. The fixture loads shipped tables, and single tests swap in small ones to
 * reach fallbacks that the shipped rows do not show. Missing rows end in one of three ways: a
 * fallback value, a logged configuration without targets, or a game data error for the simulator.
 * Recorded clears go to the player data and to an event, and both are compared.
 */
#include "modes/ContentRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/currency/CurrencyType.h"
#include "core/data/FormulaGameData.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "game/modes/ModesDataTest.h"
#include "modes/MilkyWayRewardSession.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

// Two stage keys of two waves each.
constexpr const char* kChallengeWaves =
    "Stage,Wave,FormationIds,BossFormationId\nCH01,1,A,\nCH01,2,B,\nCH02,1,C,\nCH02,2,D,\n";
// Enemy counts by level: level 2 has none.
constexpr const char* kChallengeCounts =
    "Stage,Enemy1Value,Enemy2Value,Enemy3Value,EnemyType,LimitTime,ClearReward\n1,5,3,2,Slime,60,30\n"
    "2,0,0,0,Slime,60,0\n";

// Collects every clear event as a pair of content and new clear count, and captures the log so
// that missing-row messages can be counted.
class ContentRulesTest : public ModesDataTest {
protected:
    void SetUp() override {
        ModesDataTest::SetUp();
        UseShippedTable<ContentRow>("Content");
        UseShippedTable<ContentPatternRow>("Content_Pattern");
        UseShippedTable<MilkyWayRow>("MilkyWay");
        ContentRules::ContentCleared().Add(
            [this](ContentType content, std::int32_t clears) { cleared_.emplace_back(content, clears); });
    }

    // The shipped Content table with the Challenge row's fixed reward of 50 taken out.
    void WithoutChallengeFixedReward() const {
        // Replaces exactly the 9 characters of "Star,50,2" at their first match. If the shipped
        // row changes, find returns npos and replace throws, so this text must be kept in step
        // with the table.
        std::string csv = assets_.Text("Data/Content");
        csv.replace(csv.find("Star,50,2"), 9, "Star,0,2");
        UseTable<ContentRow>("Content", csv);
    }

    std::vector<std::pair<ContentType, std::int32_t>> cleared_;
    engine::LogCapture log_;
};

// The level to play is the number of clears plus one: 0 clears give level 1, and 2 clears give
// level 3. CombatStageFor turns level 0 into stage 1 and leaves 4 as it is.
TEST_F(ContentRulesTest, LevelsFollowTheRecordedClearsWithOneEventEach) {
    EXPECT_EQ(ContentRules::Clears(ContentType::Boss), 0);
    EXPECT_EQ(ContentRules::ClearLevel(ContentType::Boss), 1);
    EXPECT_EQ(ContentRules::CombatStageFor(ContentType::Boss, 0), 1);
    EXPECT_EQ(ContentRules::CombatStageFor(ContentType::Boss, 4), 4);

    ContentRules::RecordClear(ContentType::Boss);
    ContentRules::RecordClear(ContentType::Boss);
    EXPECT_EQ(ContentRules::Clears(ContentType::Boss), 2);
    EXPECT_EQ(ContentRules::ClearLevel(ContentType::Boss), 3);
    std::int32_t saved = 0;
    // The count is stored under the content's name, and that key is what a saved game is read by.
    EXPECT_TRUE(ProcessPlayerData().ContentClears.TryGetValue("Boss", saved));
    EXPECT_EQ(saved, 2);

    // MilkyWay is always played at level 1.
    ContentRules::RecordClear(ContentType::MilkyWay);
    EXPECT_EQ(ContentRules::Clears(ContentType::MilkyWay), 0);
    EXPECT_FALSE(ProcessPlayerData().ContentClears.TryGetValue("MilkyWay", saved));
    // The MilkyWay clear above must raise no event either, so only the two Boss clears appear,
    // each with the count after it.
    EXPECT_EQ(cleared_,
              (std::vector<std::pair<ContentType, std::int32_t>>{{ContentType::Boss, 1}, {ContentType::Boss, 2}}));
    EXPECT_TRUE(ContentRules::IsRewardContent(ContentType::Invasion));
    EXPECT_FALSE(ContentRules::IsRewardContent(ContentType::Idle));
}

// These numbers are those of the shipped Content table, so a design change there has to be
// followed here.
TEST_F(ContentRulesTest, TimeLimitsRulesAndCurrenciesComeFromTheContentRows) {
    EXPECT_FLOAT_EQ(ContentRules::TimeLimitFor(ContentType::Invasion, 9), 180);
    EXPECT_FLOAT_EQ(ContentRules::TimeLimitFor(ContentType::Boss, 1), 60);
    EXPECT_TRUE(ContentRules::IsTimeOverSuccess(ContentType::MilkyWay));
    EXPECT_FALSE(ContentRules::IsTimeOverSuccess(ContentType::Boss));
    EXPECT_EQ(ContentRules::RewardCurrencyFor(ContentType::MilkyWay), CurrencyType::Star);
    EXPECT_EQ(ContentRules::RewardCurrencyFor(ContentType::Invasion), CurrencyType::EngineCoin);
    EXPECT_EQ(ContentRules::RewardAdMultiplier(ContentType::Challenge), 2);
}

TEST_F(ContentRulesTest, RewardsAreTheFixedAmountElseTheLevelsDesignValue) {
    UseTable<ChallengeRow>("Challenge", kChallengeCounts);
    // The Content row's fixed 50 wins over the level's 30.
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Challenge, 1), 50);
    // Boss and Invasion have no fixed amount, so the level's formula decides. Comparing with
    // FormulaGameData instead of literals keeps the test valid when the balance changes.
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Boss, 3), FormulaGameData::Boss(3).Reward);
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Invasion, 7), FormulaGameData::Invasion(7).RewardValue);
    EXPECT_EQ(ContentRules::RewardFor(ContentType::Invasion, 7), FormulaGameData::Invasion(7).RewardValue);
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Idle, 1), 0);

    // With the fixed amount at 0 the level's own ClearReward counts: 30 at level 1, 0 at level 2,
    // and 0 at level 3, which has no row.
    WithoutChallengeFixedReward();
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Challenge, 1), 30);
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Challenge, 2), 0);
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::Challenge, 3), 0);

    // MilkyWay pays the run's whole diamonds once.
    MilkyWayRewardSession::Add(*engine::Decimal::TryParse("2.7"));
    // The preview neither shows nor claims the collected 2.7. RewardFor then pays 2 and empties
    // the session, so asking again gives 0; callers must not use it just to look.
    EXPECT_EQ(ContentRules::PreviewRewardFor(ContentType::MilkyWay, 1), 0);
    EXPECT_EQ(ContentRules::RewardFor(ContentType::MilkyWay, 1), 2);
    EXPECT_EQ(ContentRules::RewardFor(ContentType::MilkyWay, 1), 0);
}

TEST_F(ContentRulesTest, ChallengeRowsByFormationKeyOrById) {
    // In this table a level picks a distinct Stage key by position, so level 2 means CH02 and not
    // the second row, which is still CH01. The row returned is that key's first wave.
    UseTable<ChallengeRow>("Challenge", kChallengeWaves);
    struct Case {
        int level;
        const char* id;
    };
    // Past the last key the last key's first row repeats.
    const Case byKey[] = {{1, "CH01:1"}, {2, "CH02:1"}, {5, "CH02:1"}};
    for (const Case& c : byKey) {
        const ChallengeRow* row = ContentRules::ChallengeData(c.level);
        ASSERT_NE(row, nullptr) << c.level;
        EXPECT_EQ(row->Id(), c.id);
    }
    EXPECT_EQ(ContentRules::ChallengeData(0), nullptr);
    // A formation row has no enemy values: the Content row's count.
    EXPECT_EQ(ContentRules::ChallengeTargetsFor(1), 20);

    // In this table the level is the row's Id. Level 3 has no row and gives null, unlike the
    // formation table, where the last key repeats.
    UseTable<ChallengeRow>("Challenge", kChallengeCounts);
    ASSERT_NE(ContentRules::ChallengeData(1), nullptr);
    EXPECT_EQ(ContentRules::ChallengeData(1)->Id(), "1");
    EXPECT_EQ(ContentRules::ChallengeData(3), nullptr);
    // The target count is the sum of the three enemy values, 5 + 3 + 2 = 10. Level 2 sums to 0 and
    // so falls back to the Content row's 20.
    EXPECT_EQ(ContentRules::ChallengeTargetsFor(1), 10);
    EXPECT_EQ(ContentRules::ChallengeTargetsFor(2), 20);
    EXPECT_EQ(ContentRules::InvasionTargetsFor(4), FormulaGameData::Invasion(4).MonsterValue);
}

// The boss flag, target count and stage are passed through as given; direction and layout are the
// fixed defaults.
TEST_F(ContentRulesTest, TheIdleStageWithoutAPresetIsUpScatteredForTwoMinutes) {
    const StageFieldConfig config = ContentRules::DefaultPresetConfig(12, true, 7, ContentRules::StageTimeLimit);
    EXPECT_EQ(config.Direction, StageDirection::Up);
    EXPECT_EQ(config.Layout, StageFieldLayout::Scattered);
    EXPECT_FALSE(config.UseDiagonalRightLayout);
    EXPECT_EQ(config.TargetCount, 12);
    EXPECT_TRUE(config.HasBoss);
    EXPECT_EQ(config.Stage, 7);
    EXPECT_FLOAT_EQ(config.TimeLimit, 120);
}

TEST_F(ContentRulesTest, RewardContentsPlayInAColumnOfTheirPattern) {
    const StageFieldConfig boss = ContentRules::BossChaseConfig(3, 60, true);
    EXPECT_EQ(boss.Layout, StageFieldLayout::Column);
    EXPECT_EQ(boss.TargetCount, 1);
    EXPECT_TRUE(boss.HasBoss);
    EXPECT_EQ(boss.GridColumns, 1);
    // Column count and inset come from the shipped Content_Pattern row, while the diagonal flag is
    // the caller's last argument.
    EXPECT_FLOAT_EQ(boss.TargetFirstInset, 8.5f);
    EXPECT_FALSE(boss.UseTargetZones);
    EXPECT_TRUE(boss.UseDiagonalRightLayout);
    EXPECT_FLOAT_EQ(boss.TargetXSpacing, StageFieldTuning::DefaultTargetGridXSpacing());

    const StageFieldConfig line = ContentRules::LineContentConfig(ContentType::Invasion, 100, false, 4, 180, false);
    EXPECT_EQ(line.TargetCount, 100);
    EXPECT_EQ(line.GridColumns, 6);
    EXPECT_EQ(line.Stage, 4);
    EXPECT_FLOAT_EQ(line.TargetJitterX, 0);
    EXPECT_FLOAT_EQ(line.TargetRowOffset, 0);
    EXPECT_FALSE(line.UseTargetZones);

    // Without pattern rows nothing comes: no targets, logged.
    UseTable<ContentPatternRow>("Content_Pattern", "Content,PatternMode\n");
    struct Case {
        const char* content;
        StageFieldConfig config;
    };
    // The configurations are built here, so all three messages are already logged when the loop
    // starts. Boss would otherwise have a boss and one target, which shows that a missing pattern
    // clears both.
    const Case missing[] = {
        {"Boss", ContentRules::BossChaseConfig(3, 60, false)},
        {"Invasion", ContentRules::LineContentConfig(ContentType::Invasion, 100, false, 4, 180, false)},
        {"Challenge", ContentRules::PresetRequiredContentConfig(ContentType::Challenge, 2, 20, false, 90, false)},
    };
    for (const Case& c : missing) {
        EXPECT_EQ(c.config.TargetCount, 0) << c.content;
        EXPECT_FALSE(c.config.HasBoss) << c.content;
        EXPECT_EQ(c.config.Layout, StageFieldLayout::Column) << c.content;
        EXPECT_EQ(log_.Count(std::string("[ContentRules] Missing required Content_Pattern row for ") + c.content + "."),
                  1);
    }
}

// The pattern rows are loaded here, so the refusal is logged against the Challenge rows instead,
// and the 20 requested targets become 0. The message does not mean an empty table, since CH02 is
// present for level 2.
TEST_F(ContentRulesTest, AChallengeWithoutItsFormationRowsGetsNoTargets) {
    UseTable<ChallengeRow>("Challenge", kChallengeWaves);
    const StageFieldConfig config =
        ContentRules::PresetRequiredContentConfig(ContentType::Challenge, 2, 20, false, 90, false);
    EXPECT_EQ(config.TargetCount, 0);
    EXPECT_EQ(config.Layout, StageFieldLayout::Column);
    EXPECT_TRUE(log_.Contains("[ContentRules] Missing required Challenge rows for level 2."));
}

TEST_F(ContentRulesTest, TheSimulatorsStageNeedsItsFormations) {
    // The simulator counts stages from zero, so index 0 is reported as 1-1. Here missing data
    // raises an error instead of giving a stage without targets.
    ExpectGameDataError([] { ContentRules::BuildSimulatorStageConfig(0); },
                        "Missing required Stage_Wave rows for simulator stage 1-1.");
    // Formation mode and the chosen id are read while the configuration is built, so both must be
    // set before the call. The error then names the formation and not the stage.
    SimulatorRuntime::SetFormationMode(true);
    SimulatorRuntime::SetSelectedFormationId("Ring_T9");
    ExpectGameDataError([] { ContentRules::BuildSimulatorStageConfig(3); }, "Missing simulator formation 'Ring_T9'.");
}

}  // namespace
}  // namespace quorbit
