/*
 * Checks the game's balance formulas, which compute upgrade, monster, boss, invasion and training
 * rows from a level or stage instead of reading a table. Small inputs are compared with fixed
 * numbers, while large ones are compared with independent calculations in long double or 128-bit
 * integers. Inputs below the first valid level are clamped to it. Costs are large numbers that go
 * on growing where the plain float and integer fields saturate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/data/FormulaGameData.h"

namespace quorbit {
namespace {

namespace F = FormulaGameData;

// Values built through logarithms are compared with the large-number tolerance.
void ExpectNumber(const BigNumber& actual, double expected) {
    EXPECT_TRUE(actual.Equals(BigNumber::FromDouble(expected))) << actual.ToString() << " vs " << expected;
}

TEST(FormulaGameData, GoldUpgrade) {
    UpgradeRow zero = F::Upgrade(0);
    EXPECT_EQ(zero.Level, 0);
    ExpectNumber(zero.UpgradeCost, 25);
    EXPECT_FLOAT_EQ(zero.Damage, 100);
    EXPECT_FLOAT_EQ(zero.GoldMultiplier, 100);
    EXPECT_FLOAT_EQ(zero.CoolDown, 100);
    // Move speed is 1 at level 0 and 0 at level 1, so this column does not grow with the level as
    // the others do.
    EXPECT_FLOAT_EQ(zero.MoveSpeed, 1);
    EXPECT_FLOAT_EQ(zero.CritChance, 0);
    EXPECT_FLOAT_EQ(zero.CritMultiplier, 125);

    UpgradeRow one = F::Upgrade(1);
    // One step of growth: 25 × 1.37996 = 34.499.
    ExpectNumber(one.UpgradeCost, 34.499);
    EXPECT_FLOAT_EQ(one.Damage, 107.795f);
    EXPECT_FLOAT_EQ(one.CoolDown, 108);
    EXPECT_FLOAT_EQ(one.MoveSpeed, 0);

    UpgradeRow negative = F::Upgrade(-5);
    EXPECT_EQ(negative.Level, 0);
    EXPECT_TRUE(negative.UpgradeCost.Equals(zero.UpgradeCost));
    EXPECT_FLOAT_EQ(negative.MoveSpeed, 1);

    // Far levels overflow doubles but not the large-number cost; the float statistics saturate.
    UpgradeRow far = F::Upgrade(5000);
    // The exponent follows from log10(25) + 5000 × log10(1.37996), about 1.398 + 699.33 = 700.73,
    // whose whole part is 700.
    EXPECT_EQ(far.UpgradeCost.Exponent(), 700);
    EXPECT_EQ(far.Damage, std::numeric_limits<float>::max());
    ExpectNumber(F::UpgradeStatMultiplier(2), 1.07795 * 1.07795);
}

// The value a large number stands for, in long double.
long double ValueOf(const BigNumber& number) {
    // Long double is used so that the error of this reference stays below the double rounding that
    // the comparison measures.
    return static_cast<long double>(number.Mantissa()) * std::pow(10.0L, number.Exponent());
}

// log10 of 25 × 1.37996^level × factor, in long double.
std::int32_t CostExponent(long double level, long double factor = 1) {
    // The growth constant comes from the code under test, so both sides use the same double.
    // Adding logarithms gives the exponent even where the power itself would overflow.
    const long double growth = F::UpgradeCostGrowth;
    return static_cast<std::int32_t>(std::floor(std::log10(25 * factor) + level * std::log10(growth)));
}

TEST(FormulaGameData, GoldUpgradeCostsAreTheProductWhileADoubleHoldsThem) {
    // 25 gold pays for the first level exactly.
    EXPECT_EQ(F::Upgrade(0).UpgradeCost.CompareTo(BigNumber::FromLong(25)), 0) << F::Upgrade(0).UpgradeCost.ToString();
    for (int level : {1, 2, 10, 50, 97}) {
        SCOPED_TRACE(level);
        const long double exact = 25 * std::pow(static_cast<long double>(F::UpgradeCostGrowth), level);
        const long double cost = ValueOf(F::Upgrade(level).UpgradeCost);
        // The relative error may be at most two double roundings, which is much tighter than the
        // tolerance of ExpectNumber.
        EXPECT_LE(std::abs(cost - exact) / exact, 2 * std::numeric_limits<double>::epsilon());
    }
    // From 10^15 on (level 98) the cost is built from logarithms and grows past any double.
    for (int level : {98, 5000, 2147483646}) EXPECT_EQ(F::Upgrade(level).UpgradeCost.Exponent(), CostExponent(level));
}

TEST(FormulaGameData, GoldUpgradeCostSumsAreTheCostsOfTheLevelsAddedUp) {
    // The start is included and the end is not, so 4 to 5 is the cost of level 4 alone. The range
    // 90 to 110 crosses level 98, where the way the cost is built changes.
    const struct { int from, to; } cases[] = {{0, 1}, {0, 3}, {4, 5}, {10, 40}, {90, 110}, {1000, 1012}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        BigNumber added;
        for (int level = c.from; level < c.to; ++level) added = added + F::Upgrade(level).UpgradeCost;
        const BigNumber sum = F::UpgradeCostSum(c.from, c.to);
        // Exponent and mantissa are compared separately, because the larger sums are far beyond
        // the range of a double.
        EXPECT_EQ(sum.Exponent(), added.Exponent());
        EXPECT_NEAR(sum.Mantissa(), added.Mantissa(), 1e-12);
    }
    // One level is its cost, to the last digit.
    for (int level : {0, 7, 97, 120})
        EXPECT_EQ(F::UpgradeCostSum(level, level + 1).CompareTo(F::Upgrade(level).UpgradeCost), 0);
    // A negative start is moved up to level 0, and an empty or reversed range costs nothing.
    EXPECT_EQ(F::UpgradeCostSum(-3, 2).CompareTo(F::UpgradeCostSum(0, 2)), 0);
    EXPECT_TRUE(F::UpgradeCostSum(5, 5).IsZero());
    EXPECT_TRUE(F::UpgradeCostSum(5, 3).IsZero());
    // Every level an int allows: 25 / 0.37996 × 1.37996^2147483646, far past a double.
    EXPECT_EQ(F::UpgradeCostSum(0, 2147483646).Exponent(), CostExponent(2147483646, 1 / 0.37996L));
}

TEST(FormulaGameData, MonsterStatsAndChallenge) {
    MonsterStatRow first = F::MonsterStat(1);
    ExpectNumber(first.Monster1Hp, 100);
    ExpectNumber(first.Monster2Hp, 250);
    ExpectNumber(first.Monster3Hp, 750);
    ExpectNumber(first.BossHp, 7500);
    ExpectNumber(first.Monster1DropGold, 20);
    ExpectNumber(first.Monster2DropGold, 36);
    ExpectNumber(first.Monster3DropGold, 60);
    EXPECT_EQ(first.Monster1Skin, "");

    // Health and gold triple with each chapter, so chapter 3 has 9 times the first: 100 becomes
    // 900 and 20 becomes 180.
    MonsterStatRow third = F::MonsterStat(3);
    EXPECT_EQ(third.Id(), "3");
    ExpectNumber(third.Monster1Hp, 900);
    ExpectNumber(third.Monster2Hp, 2250);
    ExpectNumber(third.Monster3Hp, 6750);
    ExpectNumber(third.BossHp, 67500);
    ExpectNumber(third.Monster1DropGold, 180);
    ExpectNumber(third.Monster2DropGold, 324);
    ExpectNumber(third.Monster3DropGold, 540);
    // Monster numbers outside the valid range are clamped: 0 reads the first monster and 9 reads
    // the third.
    ExpectNumber(third.HpOf(0), 900);
    ExpectNumber(third.DropGoldOf(2), 324);
    ExpectNumber(third.HpOf(9), 6750);

    EXPECT_EQ(F::MonsterStat(0).Chapter, 1);
    ExpectNumber(F::MonsterStat(0).BossHp, 7500);
    ExpectNumber(F::ChallengeMonsterHp(1, 3), 750);
    // Slot 0 is treated as the first monster, and the second level triples its health from 100 to
    // 300; slot 2 then has 2.5 times that, 750.
    ExpectNumber(F::ChallengeMonsterHp(2, 0), 300);
    ExpectNumber(F::ChallengeMonsterHp(2, 2), 750);
}

TEST(FormulaGameData, BossAndInvasion) {
    BossRow first = F::Boss(1);
    ExpectNumber(first.BossHp, 50000);
    EXPECT_FLOAT_EQ(first.LimitTime, 60);
    EXPECT_EQ(first.Reward, 150);
    EXPECT_EQ(first.BossType, "");
    // Boss health grows fivefold per level, so two levels above the first give a factor of 25.
    ExpectNumber(F::Boss(3).BossHp, 25 * 50000.0);
    EXPECT_EQ(F::Boss(-2).Level, 1);

    InvasionRow sixth = F::Invasion(6);
    // Five stages make up a group, so the sixth level opens the second group as 2-1 and the tenth
    // closes it as 2-5.
    EXPECT_EQ(sixth.Stage, "2-1");
    EXPECT_EQ(sixth.Id(), "2-1");
    ExpectNumber(sixth.MonsterHp, 750);
    EXPECT_EQ(sixth.MonsterType, "Slime");
    EXPECT_EQ(sixth.MonsterValue, 100);
    EXPECT_EQ(sixth.MonsterCount, 100);
    EXPECT_FLOAT_EQ(sixth.MonsterSpeed, 1);
    EXPECT_EQ(sixth.RewardValue, 30);
    EXPECT_EQ(F::Invasion(0).Stage, "1-1");
    EXPECT_EQ(F::Invasion(10).Stage, "2-5");
}

TEST(FormulaGameData, TrainingUpgrades) {
    struct Case {
        int level;
        float damage;
        float coolDown;
        // The cost is the whole part of 3 × (level + 1)^1.6: level 1 gives about 9.09, so 9, and
        // level 10 gives about 139.1, so 139.
        int cost;
    } cases[] = {{0, 0, 0, 3}, {1, 5, 5, 9}, {10, 62, 50, 139}, {-4, 0, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TrainingUpgradeRow row = F::TrainingUpgrade(c.level);
        // Damage compounds at 5 percent and is cut to a whole percent, so level 10 gives 62 from
        // 1.05^10, about 1.629. Cooldown adds a flat 5 per level and reaches 50.
        EXPECT_FLOAT_EQ(row.Damage, c.damage);
        EXPECT_FLOAT_EQ(row.Amount, c.damage);
        EXPECT_FLOAT_EQ(row.CoolDown, c.coolDown);
        EXPECT_EQ(row.DamageCost, c.cost);
        EXPECT_EQ(row.CoolDownCost, c.cost);
        EXPECT_EQ(row.AmountCost, c.cost);
        EXPECT_EQ(F::TrainingUpgradeCost(c.level).ToLongClamped(), c.cost);
    }
    // The row's cost stops at the 32-bit limit; the large-number cost goes on.
    EXPECT_EQ(F::TrainingUpgrade(999999).DamageCost, std::numeric_limits<int>::max());
    // One million to the power 1.6, times 3, is about 1.19e10, which is past the 32-bit limit but
    // well inside 64 bits.
    EXPECT_EQ(F::TrainingUpgradeCost(999999).Exponent(), 10);
    EXPECT_GT(F::TrainingUpgradeCost(999999).ToLongClamped(), int64_t{std::numeric_limits<int>::max()});
    ExpectNumber(F::TrainingUpgradeMultiplier(2), 1.1025);
    // Unlike the row's damage, this bonus keeps its fraction: 1.05 squared gives 10.25 percent.
    ExpectNumber(F::TrainingUpgradeBonusPercent(2), 10.25);
    EXPECT_TRUE(F::TrainingUpgradeBonusPercent(0).IsZero());
}

// floor(3 × (L + 1)^1.6) in whole numbers: the f with f^5 <= 243 × (L + 1)^8 < (f + 1)^5, exact in 128 bits
// up to about level 30000.
std::int64_t ExactTrainingCost(int level) {
    __extension__ typedef unsigned __int128 Wide;
    const Wide n = static_cast<Wide>(level) + 1;
    const Wide bound = 243 * n * n * n * n * n * n * n * n;
    const auto fifth = [](Wide f) { return f * f * f * f * f; };
    // The power is just a starting guess. The loops below move it down and then up until the
    // integer inequality holds, so rounding in pow cannot affect the result. For level 1 the bound
    // is 243 × 256 = 62208, which lies between 9^5 = 59049 and 10^5, so the answer is 9.
    auto f = static_cast<Wide>(3 * std::pow(static_cast<long double>(level) + 1, 1.6L));
    while (fifth(f) > bound) --f;
    while (fifth(f + 1) <= bound) ++f;
    return static_cast<std::int64_t>(f);
}

TEST(FormulaGameData, TrainingCostsAreTheWholePartOfTheirPower) {
    // At 21829 the power is 26278902.99998: the floor is 26278902, however close it comes to the next point.
    for (int level : {0, 1, 10, 21827, 21828, 21829, 21830, 21831, 30000}) {
        SCOPED_TRACE(level);
        const std::int64_t exact = ExactTrainingCost(level);
        EXPECT_EQ(F::TrainingUpgradeCost(level).ToLongClamped(), exact);
        EXPECT_EQ(F::TrainingUpgrade(level).DamageCost, exact);
    }
    // A fixed number checks the reference function itself, so that it and the formula cannot agree
    // on the same wrong value here.
    EXPECT_EQ(ExactTrainingCost(21829), 26278902);
}

TEST(FormulaGameData, TrainingCoin) {
    struct Case {
        int world;
        int stage;
        int64_t coins;
    } cases[] = {{1, 1, 0}, {1, 2, 0}, {1, 3, 5}, {2, 1, 54}, {10, 5, 16470}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "-" + std::to_string(c.stage));
        BigNumber coins = F::TrainingCoin(c.world, c.stage);
        EXPECT_EQ(coins.ToLongClamped(), c.coins);
        // The zero test goes beyond the integer comparison: a fraction left in the large number
        // would fail here even if it converted to 0.
        EXPECT_EQ(coins.IsZero(), c.coins == 0);
    }
}

}  // namespace
}  // namespace quorbit
