/*
 * Checks the rules that turn a content type, a stage number and an optional variant map into a
 * target's variant, hit points, reward, tint and payout. The variant comes first, since monster
 * hit points and gold are looked up by it. The fake services supply values that name their
 * variant, so an expected number can be traced back to the lookup that made it. Payouts run the
 * other way: the rules write into the same services object, which the tests then read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/stage/spawning/FakeStageTargetServices.h"
#include "stage/spawning/StageTargetRules.h"
#include "support/EngineTest.h"
#include "support/ErrorOf.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using testing_support::FakeStageTargetServices;

class StageTargetRulesTest : public testing_support::EngineTest {
protected:
    // The rules work on the fixture's own services, so what they pay out is visible in that member
    // afterwards.
    StageTargetRules Rules(ContentType content, int stage = 3, std::optional<std::vector<int>> map = std::nullopt) {
        return StageTargetRules(content, stage, std::move(map), services);
    }
    FakeStageTargetServices services;
};

TEST_F(StageTargetRulesTest, VariantsComeFromTheMapElseTheFallbackAndTheBossHasNone) {
    struct Case {
        const char* name;
        ContentType content;
        std::optional<std::vector<int>> map;
        int index;
        bool boss;
        int expected;
    };
    // The fallback results fit the index's size modulo 3, plus 1: 7 gives 2, 9 gives 1 and -4
    // gives 2. Map entries below 1 are raised to 1, and the boss is 0 even where the map has an
    // entry for its index. Milky-way index 3 gives 2 from the fake's design, where the fallback
    // would have given 1.
    const Case cases[] = {
        {"idle fallback 7", ContentType::Idle, std::nullopt, 7, false, 2},
        {"idle fallback 9", ContentType::Idle, std::nullopt, 9, false, 1},
        {"negative index folds its size", ContentType::Idle, std::nullopt, -4, false, 2},
        {"the boss", ContentType::Idle, std::vector<int>{3}, 0, true, 0},
        {"map entry", ContentType::Idle, std::vector<int>{3, 2}, 1, false, 2},
        {"map zero reads as 1", ContentType::Idle, std::vector<int>{0}, 0, false, 1},
        {"map negative reads as 1", ContentType::Challenge, std::vector<int>{-3}, 0, false, 1},
        {"past the map falls back", ContentType::Idle, std::vector<int>{3}, 4, false, 2},
        {"milky way asks its design", ContentType::MilkyWay, std::nullopt, 3, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules(c.content, 3, c.map).Variant(c.index, c.boss), c.expected);
    }
}

TEST_F(StageTargetRulesTest, HitPointsFollowTheModeAndTheVariant) {
    struct Case {
        const char* name;
        ContentType content;
        int index;
        bool boss;
        long expected;
    };
    // Without a map, index 1 is variant 2 and index 2 is variant 3. That gives 10 × 2 = 20 and 10
    // × 3 = 30 for ordinary monsters and 20 × 3 = 60 for challenge ones. Bosses take 500 or 900
    // depending on the content type, and the invasion and milky-way values do not change with the
    // index.
    const Case cases[] = {
        {"idle monster of variant 2", ContentType::Idle, 1, false, 20},
        {"idle boss from the stage's statistics", ContentType::Idle, 4, true, 500},
        {"boss content's boss from its row", ContentType::Boss, 0, true, 900},
        {"boss content's other targets are monsters", ContentType::Boss, 2, false, 30},
        {"challenge monster of variant 3", ContentType::Challenge, 2, false, 60},
        {"invasion row", ContentType::Invasion, 5, false, 40},
        {"milky-way design", ContentType::MilkyWay, 5, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Rules(c.content).Hp(c.index, c.boss).Equals(BigNumber::FromLong(c.expected)));
    }
}

TEST_F(StageTargetRulesTest, MissingHitPointsRaiseTheirOwnTexts) {
    struct Case {
        const char* name;
        // Damages one piece of otherwise complete data, so that each case can fail for a single
        // reason.
        std::function<void(FakeStageTargetServices&)> breakData;
        ContentType content;
        int stage;
        int index;
        bool boss;
        const char* message;
    };
    // Zero hit points count as missing and raise an error; no target is made with them. A row that
    // is absent and a row without a value have different texts. Invasion stage 7 is looked up as
    // '2-2', which fits groups of five: the second entry of the second group.
    const Case cases[] = {
        {"boss row missing", [](auto& s) { s.bossRow.reset(); }, ContentType::Boss, 4, 0, true,
         "Missing required Boss row '4'."},
        {"boss row without hp", [](auto& s) { s.bossRow->BossHp = BigNumber::Zero; }, ContentType::Boss, 4, 0, true,
         "Boss row '4' has no BossHp."},
        {"stage boss without hp", [](auto& s) { s.bossHp = BigNumber::Zero; }, ContentType::Idle, 12, 6, true,
         "Missing required boss HP for stage 12."},
        {"invasion row missing", [](auto& s) { s.invasionRow.reset(); }, ContentType::Invasion, 7, 0, false,
         "Missing required Invasion row '2-2'."},
        {"invasion row without hp", [](auto& s) { s.invasionRow->MonsterHp = BigNumber::Zero; }, ContentType::Invasion,
         7, 0, false, "Invasion row '2-2' has no MonsterHp."},
        {"challenge without hp", [](auto& s) { s.challengeHpUnit = 0; }, ContentType::Challenge, 5, 3, false,
         "Missing required Challenge monster HP for level 5, target 3."},
        {"monster without hp", [](auto& s) { s.monsterHpUnit = 0; }, ContentType::Idle, 9, 2, false,
         "Missing required monster HP for stage 9, target 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from complete data again, as the previous case's damage would otherwise remain in
        // the shared member.
        services = FakeStageTargetServices{};
        c.breakData(services);
        const StageTargetRules rules = Rules(c.content, c.stage);
        EXPECT_EQ(testing_support::ErrorOf<std::logic_error>([&] { rules.Hp(c.index, c.boss); }), c.message);
    }
}

TEST_F(StageTargetRulesTest, OnlyTheIdleStagesMonstersPayGoldAndOnlyMilkyWayCarriesARewardKey) {
    // Index 2 is variant 3, so the gold is 100 × 3.
    EXPECT_TRUE(Rules(ContentType::Idle).Reward(2, false).Equals(BigNumber::FromLong(300)));
    EXPECT_TRUE(Rules(ContentType::Idle).Reward(4, true).IsZero());
    for (ContentType content :
         {ContentType::Boss, ContentType::MilkyWay, ContentType::Challenge, ContentType::Invasion}) {
        EXPECT_TRUE(Rules(content).Reward(0, false).IsZero());
    }
    // The reward key is the milky-way amount written as text, which the payout test below hands
    // back as a decimal.
    EXPECT_EQ(Rules(ContentType::MilkyWay).RewardId(1), "2.5");
    EXPECT_EQ(Rules(ContentType::Idle).RewardId(1), "");
    // A default amount stands for no reward and yields an empty key.
    services.milkyWayReward = engine::Decimal{};
    EXPECT_EQ(Rules(ContentType::MilkyWay).RewardId(1), "");
}

TEST_F(StageTargetRulesTest, TintsByModeWithTheBossFirst) {
    struct Case {
        ContentType content;
        bool boss;
        engine::Color expected;
    };
    // A challenge boss gets the boss tint and not the challenge one, so the boss check comes
    // before the mode. Boss content's ordinary targets share the idle tint.
    const Case cases[] = {
        {ContentType::Challenge, true, {0.8f, 0.3f, 0.3f, 1}},
        {ContentType::MilkyWay, false, {0.4f, 0.7f, 0.85f, 1}},
        {ContentType::Challenge, false, {0.55f, 0.55f, 0.55f, 1}},
        {ContentType::Invasion, false, {0.45f, 0.65f, 0.45f, 1}},
        {ContentType::Idle, false, {0.55f, 0.45f, 0.3f, 1}},
        {ContentType::Boss, false, {0.55f, 0.45f, 0.3f, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Rules(c.content).Color(c.boss), c.expected);
}

TEST_F(StageTargetRulesTest, APayoutReportsTheKillAndPaysGoldOrTheMilkyWayTotal) {
    int defeated = 0;
    // The event is static, so this one handler hears the defeats from each of the separate rules
    // objects below.
    StageTargetRules::EnemyDefeated().Add([&] { ++defeated; });
    // Builds a target from just the two things a payout looks at, its gold and its reward key.
    const auto Target = [](long reward, std::string rewardId) {
        return std::make_shared<TargetModel>(BigNumber::One, engine::Vector3{}, BigNumber::FromLong(reward),
                                             std::move(rewardId));
    };

    // The temporary shared pointer lives until the end of the statement, so the raw pointer is
    // valid for the whole call.
    Rules(ContentType::Idle).GrantReward(Target(120, "").get());
    Rules(ContentType::Idle).GrantReward(Target(0, "").get());          // nothing to pay
    Rules(ContentType::MilkyWay).GrantReward(Target(50, "2.5").get());  // the key wins over gold
    Rules(ContentType::MilkyWay).GrantReward(Target(0, "").get());
    // A null target is ignored: it neither pays nor counts as a kill.
    Rules(ContentType::Idle).GrantReward(nullptr);

    // Four real targets were passed, and each counts as a kill even when it has nothing to pay.
    EXPECT_EQ(services.killsReported, 4);
    EXPECT_EQ(defeated, 4);
    // Only the 120 was paid as gold. The 50 on the target with a key was dropped in favour of the
    // key's 2.5.
    ASSERT_EQ(services.grants.size(), 1u);
    EXPECT_EQ(services.grants[0].Id, "");
    EXPECT_TRUE(services.grants[0].Gold.Equals(BigNumber::FromLong(120)));
    ASSERT_EQ(services.milkyWayRewards.size(), 1u);
    EXPECT_EQ(services.milkyWayRewards[0].ToString(), "2.5");
}

}  // namespace
}  // namespace quorbit
