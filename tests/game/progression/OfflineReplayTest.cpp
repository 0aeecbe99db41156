#include "progression/OfflineReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "core/data/FormulaGameData.h"
#include "core/rewards/Rewards.h"
#include "game/progression/OfflineProgressTest.h"
#include "progression/OfflineCombatRates.h"
#include "progression/OfflineProgress.h"
#include "progression/OfflineRatesCache.h"
#include "progression/OfflineStageCapPrediction.h"
#include "progression/OfflineUpgradeSimulator.h"
#include "progression/RewardProgression.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

double ValueOf(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

// The live rates, counting the kill times asked.
class CountingRates final : public IOfflineRates {
public:
    double EnemyKillSeconds(std::int32_t stage, int variant, const OfflineSnapshot& snapshot) override {
        ++killTimesAsked;
        return live_.EnemyKillSeconds(stage, variant, snapshot);
    }
    BigNumber KillGold(std::int32_t stage, int variant, int goldLevel) override {
        return live_.KillGold(stage, variant, goldLevel);
    }
    std::optional<BigNumber> UpgradeCost(UpgradeId id, int level) override { return live_.UpgradeCost(id, level); }
    BigNumber UpgradeCostSum(int fromLevel, int toLevel) override { return live_.UpgradeCostSum(fromLevel, toLevel); }

    int killTimesAsked = 0;

private:
    OfflineCombatRates live_;
};

// Every enemy dies in a second and pays 20 gold, and perGoldLevel more for each GoldGain level; the
// upgrades cost what the formulas say.
class SteadyRates final : public IOfflineRates {
public:
    explicit SteadyRates(int perGoldLevel = 0) : perGoldLevel_(perGoldLevel) {}

    double EnemyKillSeconds(std::int32_t, int, const OfflineSnapshot&) override { return 1; }
    BigNumber KillGold(std::int32_t, int, int goldLevel) override {
        return BigNumber::FromLong(20 + std::int64_t{perGoldLevel_} * goldLevel);
    }
    std::optional<BigNumber> UpgradeCost(UpgradeId id, int level) override { return live_.UpgradeCost(id, level); }
    BigNumber UpgradeCostSum(int fromLevel, int toLevel) override { return live_.UpgradeCostSum(fromLevel, toLevel); }

private:
    int perGoldLevel_;
    OfflineCombatRates live_;
};

class OfflineReplayTest : public testing_support::OfflineProgressTest {
protected:
    // A replay with rates of the player as it stands, counting into killTimesAsked_.
    OfflineReplayOutcome Replay(double seconds, std::int32_t stage, std::int32_t cap, double gold = 0) {
        CountingRates rates;
        const OfflineReplayOutcome outcome = OfflineReplay::Simulate(
            rates, seconds, stage, cap, OfflineSnapshot::Current(), BigNumber::FromDouble(gold));
        killTimesAsked_ = rates.killTimesAsked;
        return outcome;
    }

    int killTimesAsked_ = 0;
};

// The rule ApplyAvailable follows, a level at a time: TryBuyCheapest until it fails.
OfflineUpgradeSimulator::Purchases BuyOneByOne(IOfflineRates& rates, BigNumber& wallet, int maxLevel,
                                               OfflineSnapshot& levels) {
    OfflineUpgradeSimulator::Purchases bought;
    while (const auto offer = OfflineUpgradeSimulator::TryBuyCheapest(rates, wallet, maxLevel, levels)) {
        ++bought.levels;
        bought.spent = bought.spent + offer->cost;
    }
    return bought;
}

TEST_F(OfflineReplayTest, BossKillsTakeTimeButPayNothing) {
    Stages(true);
    // A clear takes 0.5 + 1 + 0.75 + 1 s and the next stage 1 s more: 14 clears fit in 60 s, and the
    // fifteenth attempt has just the first wave's entrance left.
    const OfflineReplayOutcome outcome = Replay(60, 1, 1);
    EXPECT_EQ(outcome.kills, 28);
    EXPECT_DOUBLE_EQ(ValueOf(outcome.earned), 14 * 20.0);  // monster 1 of chapter 1 drops 20
    EXPECT_EQ(outcome.snapshot.Stage, 1);
    EXPECT_TRUE(outcome.capReached);
}

TEST_F(OfflineReplayTest, ALongAbsenceAtTheCapReplaysEveryKillAndPurchase) {
    const struct {
        bool boss;
        double seconds;
        std::int64_t kills, paid;
    } cases[] = {
        // 2.5 s a clear and its gap: 4e8 of them exactly.
        {false, 1e9, 400'000'000, 400'000'000},
        // 4.25 s with the boss: 235294117 clears leave 2.75 s, enough for one more monster but not the boss.
        {true, 1e9, 2 * 235'294'117 + 1, 235'294'118},
        {true, 60, 28, 14},  // the fifteenth attempt has the first entrance left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, boss " << c.boss);
        Stages(c.boss);
        SteadyRates rates;
        const OfflineReplayOutcome outcome = OfflineReplay::Simulate(rates, c.seconds, 1, 1, {}, BigNumber::Zero);
        EXPECT_EQ(outcome.kills, c.kills);
        const double earned = 20.0 * static_cast<double>(c.paid);
        EXPECT_NEAR(ValueOf(outcome.earned), earned, 1e-12 * earned);
        // Each purchase came as soon as the wallet held it, so the levels are those the whole sum buys.
        OfflineSnapshot levels{1, 0, 0, 0};
        BigNumber wallet = BigNumber::FromDouble(earned);
        const auto bought =
            OfflineUpgradeSimulator::ApplyAvailable(rates, wallet, OfflineUpgradeSimulator::LevelCap, levels);
        EXPECT_EQ(outcome.snapshot, levels);
        EXPECT_EQ(outcome.upgradeCount, bought.levels);
        EXPECT_NEAR(ValueOf(outcome.wallet), ValueOf(wallet), 1e-12 * earned);
        EXPECT_NEAR(ValueOf(outcome.spent), ValueOf(bought.spent), 1e-12 * earned);
    }
}

TEST_F(OfflineReplayTest, RepeatedAttemptsAddUpToTheKillByKillReplay) {
    // A clear is a 0.5 s entrance, a 1 s kill paying one more gold with every GoldGain level, and a 1 s gap.
    constexpr double Seconds = 2e5;
    SteadyRates rates(1);
    const OfflineReplayOutcome outcome = OfflineReplay::Simulate(rates, Seconds, 1, 1, {}, BigNumber::Zero);

    double remaining = Seconds;
    std::int64_t kills = 0;
    OfflineSnapshot levels{1, 0, 0, 0};
    BigNumber wallet, earned;
    OfflineUpgradeSimulator::Purchases bought;
    while (remaining >= 1.5) {
        remaining -= 1.5;
        ++kills;
        const BigNumber gold = rates.KillGold(1, 1, levels.GoldLevel);
        earned = earned + gold;
        wallet = wallet + gold;
        const auto purchases = BuyOneByOne(rates, wallet, OfflineUpgradeSimulator::LevelCap, levels);
        bought.levels += purchases.levels;
        bought.spent = bought.spent + purchases.spent;
        if (remaining < 1) break;
        remaining -= 1;
    }
    EXPECT_EQ(outcome.kills, kills);
    EXPECT_EQ(outcome.snapshot, levels);
    EXPECT_EQ(outcome.upgradeCount, bought.levels);
    // The kill-by-kill sums carry their own rounding.
    EXPECT_NEAR(ValueOf(outcome.earned), ValueOf(earned), 1e-9 * ValueOf(earned));
    EXPECT_NEAR(ValueOf(outcome.spent), ValueOf(bought.spent), 1e-9 * ValueOf(earned));
    EXPECT_NEAR(ValueOf(outcome.wallet), ValueOf(wallet), 1e-9 * ValueOf(earned));
}

TEST_F(OfflineReplayTest, WithoutWeaponsOneFailedAttemptEndsTheReplay) {
    Equip(0);
    const struct {
        const char* name;
        StageFlowTimings timings;
    } cases[] = {
        {"an entrance that takes time", Timings},
        {"attempts that take no time at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModeProgress::Install({.stageFlowTimings = [&c] { return c.timings; }});
        const OfflineReplayOutcome outcome = Replay(EightHours, 1, 5, 100);
        EXPECT_EQ(killTimesAsked_, 1);
        EXPECT_EQ(outcome.kills, 0);
        EXPECT_TRUE(outcome.earned.IsZero());
        // Gold held when leaving is still spent before the first kill.
        EXPECT_EQ(outcome.snapshot, (OfflineSnapshot{1, 1, 1, 1}));
        EXPECT_EQ(outcome.upgradeCount, 3);
        EXPECT_DOUBLE_EQ(ValueOf(outcome.wallet), 25);
        EXPECT_FALSE(outcome.capReached);
    }
}

TEST_F(OfflineReplayTest, WithoutWeaponsComputeChangesNoGoldLevelOrStage) {
    Equip(0);
    PutStage(3);
    PutCatchUpTarget(9);
    const OfflineProgressResult result = OfflineProgress::Compute(Now - EightHours, Now);
    EXPECT_TRUE(result.HasProgress());
    EXPECT_EQ(result.AfterStage(), 3);
    EXPECT_EQ(result.AfterAttackLevel(), 0);
    EXPECT_TRUE(result.EarnedGold().IsZero());
    EXPECT_TRUE(GoldWallet::Amount().IsZero());
    EXPECT_FALSE(result.StageCapped());
}

TEST_F(OfflineReplayTest, TheCheapestUpgradeIsBoughtFirstAndTiesGoInOrder) {
    // Costs are 25 × 1.37996^level: 25, 34.5, 47.6 for levels 0, 1, 2.
    const struct {
        OfflineSnapshot levels;
        double wallet;
        int maxLevel;
        OfflineSnapshot after;
        int bought;
        double left;
    } cases[] = {
        {{1, 0, 0, 0}, 100, OfflineUpgradeSimulator::LevelCap, {1, 1, 1, 1}, 3, 25},
        {{1, 2, 0, 1}, 30, OfflineUpgradeSimulator::LevelCap, {1, 2, 1, 1}, 1, 5},
        {{1, 0, 0, 0}, 24.5, OfflineUpgradeSimulator::LevelCap, {1, 0, 0, 0}, 0, 24.5},
        {{1, 5, 5, 5}, 1e12, 5, {1, 5, 5, 5}, 0, 1e12},
        {{1, 0, 0, 0}, 59.6, OfflineUpgradeSimulator::LevelCap, {1, 1, 1, 0}, 2, 9.6},
    };
    OfflineCombatRates rates;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wallet << " gold at " << c.levels.AttackLevel << "/" << c.levels.SpeedLevel
                                        << "/" << c.levels.GoldLevel);
        OfflineSnapshot levels = c.levels;
        BigNumber wallet = BigNumber::FromDouble(c.wallet);
        EXPECT_EQ(OfflineUpgradeSimulator::ApplyAvailable(rates, wallet, c.maxLevel, levels).levels, c.bought);
        EXPECT_EQ(levels, c.after);
        EXPECT_NEAR(ValueOf(wallet), c.left, 1e-9 * c.left);
    }
}

TEST_F(OfflineReplayTest, BuyingInBulkBuysTheLevelsOneByOneWouldBuy) {
    constexpr int Cap = OfflineUpgradeSimulator::LevelCap;
    const struct {
        OfflineSnapshot levels;
        double wallet;
        int maxLevel;
    } cases[] = {
        {{1, 0, 0, 0}, 25, Cap},        // exactly the first level
        {{1, 0, 0, 0}, 75, Cap},        // exactly one level of each
        {{1, 0, 0, 0}, 1e6, Cap},       // levels of each, a few bought one by one at the end
        {{1, 0, 0, 0}, 1e30, Cap},      // past where costs are plain numbers
        {{1, 30, 0, 4}, 1e9, Cap},      // Speed and GoldGain catch up before Attack rises again
        {{1, 12, 12, 11}, 5e7, Cap},    // GoldGain first, then the ties in order
        {{1, 2, 5, 9}, 1e12, 8},        // the cap stops every upgrade
        {{1, 90, 95, 100}, 1e16, Cap},  // around the switch to logarithms
    };
    OfflineCombatRates rates;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wallet << " gold at " << c.levels.AttackLevel << "/" << c.levels.SpeedLevel
                                        << "/" << c.levels.GoldLevel << ", cap " << c.maxLevel);
        OfflineSnapshot bulkLevels = c.levels, singleLevels = c.levels;
        BigNumber bulkWallet = BigNumber::FromDouble(c.wallet), singleWallet = bulkWallet;
        const auto bulk = OfflineUpgradeSimulator::ApplyAvailable(rates, bulkWallet, c.maxLevel, bulkLevels);
        const auto single = BuyOneByOne(rates, singleWallet, c.maxLevel, singleLevels);
        EXPECT_EQ(bulkLevels, singleLevels);
        EXPECT_EQ(bulk.levels, single.levels);
        EXPECT_GT(bulk.levels, 0);
        EXPECT_NEAR(ValueOf(bulk.spent), ValueOf(single.spent), 1e-12 * c.wallet);
        EXPECT_NEAR(ValueOf(bulkWallet), ValueOf(singleWallet), 1e-12 * c.wallet);
        EXPECT_NEAR(ValueOf(bulk.spent) + ValueOf(bulkWallet), c.wallet, 1e-12 * c.wallet);
    }
}

TEST_F(OfflineReplayTest, AnyWalletRaisesEveryUpgradeAtMostToTheCap) {
    constexpr int Cap = OfflineUpgradeSimulator::LevelCap;
    OfflineSnapshot levels{1, 0, 7, Cap};
    BigNumber wallet(1, 2147483647);
    OfflineCombatRates rates;
    const auto bought = OfflineUpgradeSimulator::ApplyAvailable(rates, wallet, Cap, levels);
    EXPECT_EQ(levels, (OfflineSnapshot{1, Cap, Cap, Cap}));
    EXPECT_EQ(bought.levels, std::int64_t{Cap} * 2 - 7);
    // Twice every level an int allows (the first seven of Speed are nothing next to them): nothing a double
    // holds, and nothing next to the wallet.
    const BigNumber twice = FormulaGameData::UpgradeCostSum(0, Cap) * 2.0;
    EXPECT_EQ(bought.spent.Exponent(), twice.Exponent());
    EXPECT_NEAR(bought.spent.Mantissa(), twice.Mantissa(), 1e-6);
    EXPECT_EQ(wallet.Exponent(), 2147483647);
}

TEST_F(OfflineReplayTest, AKillPaysTheMonstersDropAtTheGoldLevel) {
    Rewards::SetProgression(std::make_shared<RewardProgression>());
    const struct {
        std::int32_t stage;
        int variant, goldLevel;
        double gold;
    } cases[] = {
        {1, 1, 0, 20},
        {1, 2, 0, 36},
        {5, 3, 0, 60},
        {6, 1, 0, 60},  // drops triple every chapter
        {1, 1, 10, 20 * std::pow(1.07795, 10)},
    };
    OfflineCombatRates live;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", variant " << c.variant << ", level "
                                        << c.goldLevel);
        EXPECT_NEAR(ValueOf(live.KillGold(c.stage, c.variant, c.goldLevel)), c.gold, 1e-9 * c.gold);
    }
}

TEST_F(OfflineReplayTest, AKillTakesWholeSecondsNeverBelowOneOrTheTimeBetweenHits) {
    const struct {
        double hp, damage, hitRate, seconds;
    } cases[] = {
        {1, 1e20, 1, 1},    {250, 100, 10, 3},    {10, 100, 0.25, 4},     {1e20, 1, 1, Infinite},
        {1e15, 1, 1, 1e15}, {10, 0, 1, Infinite}, {10, 100, 0, Infinite}, {0, 100, 1, Infinite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " hp, " << c.damage << " damage, " << c.hitRate << " hits");
        const OfflineCombatRates::Attack attack{BigNumber::FromDouble(c.damage), c.hitRate};
        EXPECT_EQ(OfflineCombatRates::KillSeconds(BigNumber::FromDouble(c.hp), attack), c.seconds);
    }
}

TEST_F(OfflineReplayTest, TheCachedRatesAnswerAsTheLiveOnes) {
    OfflineCombatRates live;
    OfflineRatesCache cached(live);
    for (const OfflineSnapshot& levels : {OfflineSnapshot{1, 0, 0, 0}, OfflineSnapshot{1, 3, 1, 0},
                                          OfflineSnapshot{6, 3, 1, 2}, OfflineSnapshot{6, 0, 0, 0}}) {
        for (int variant = 0; variant <= 3; ++variant) {
            EXPECT_EQ(cached.EnemyKillSeconds(levels.Stage, variant, levels),
                      live.EnemyKillSeconds(levels.Stage, variant, levels));
            EXPECT_TRUE(cached.KillGold(levels.Stage, variant, levels.GoldLevel)
                            .Equals(live.KillGold(levels.Stage, variant, levels.GoldLevel)));
        }
        for (UpgradeId id : Upgrades::All()) {
            EXPECT_TRUE(cached.UpgradeCost(id, levels.Level(id))->Equals(*live.UpgradeCost(id, levels.Level(id))));
        }
    }
}

TEST_F(OfflineReplayTest, TheStageCapPredictionClearsEveryStageUpToTheCapOnce) {
    const struct {
        std::int32_t stage;
        int target, failed, weapons;
        std::int64_t maximum;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        // 2.5 s a stage: three stages take 7.5 s, counted as 8.
        {1, 4, 0, 1, 100, 8},
        {1, 4, 0, 1, 8, 8},
        {1, 4, 0, 1, 7, std::nullopt},
        {1, 4, 2, 1, 100, 3},  // the failed stage 2 is the cap
        {12, 0, 0, 1, 100, std::nullopt},
        {4, 4, 0, 1, 100, std::nullopt},
        {1, 4, 0, 0, 100, std::nullopt},
        {1, 4, 0, 1, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", target " << c.target << ", failed " << c.failed
                                        << ", weapons " << c.weapons << ", maximum " << c.maximum);
        PutStage(c.stage);
        PutCatchUpTarget(c.target);
        PutFailedStage(c.failed);
        Equip(c.weapons);
        EXPECT_EQ(OfflineProgress::TryPredictStageCapSeconds(c.maximum), c.seconds);
    }
}

TEST_F(OfflineReplayTest, ACatchUpMoreStagesAheadThanTheMaximumHasSecondsIsNotWalked) {
    PutCatchUpTarget(std::numeric_limits<int>::max());
    CountingRates rates;
    EXPECT_EQ(OfflineStageCapPrediction::Predict(rates, 1'000'000'000), std::nullopt);
    EXPECT_EQ(rates.killTimesAsked, 0);
    // Within reach by that count, the stages are walked until the sum passes the maximum.
    PutCatchUpTarget(41);
    EXPECT_EQ(OfflineStageCapPrediction::Predict(rates, 40), std::nullopt);
    EXPECT_GT(rates.killTimesAsked, 0);
}

}  // namespace
}  // namespace quorbit
