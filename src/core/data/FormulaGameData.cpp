/*
 * Computes upgrade, monster, boss, invasion and training values from closed formulas, with no
 * state between calls. Levels below the lowest valid one are raised to it. Amounts that can
 * outgrow a double are built from base-10 logarithms as BigNumber, while int and float results of
 * growing formulas are capped at their type's largest value.
 */
#include "core/data/FormulaGameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quorbit::FormulaGameData {
namespace {

constexpr double kLog10Of1_05 = 0.021189299069938092;
constexpr int kStagesPerChapter = 5;
constexpr double kUpgradeBaseCost = 25;
// Upgrade costs below 10^15 stay in ordinary floating point: the first level costs exactly 25, so a wallet
// holding the amount the HUD shows can pay it.
constexpr double kPlainCostDigits = 15;
// Below 2^53 a double holds every integer.
constexpr double kTwoTo53 = 9007199254740992.0;

// Gives initial × ratio^exponent by adding logarithms, so a large exponent cannot overflow: 100, 3
// and 2 give 900. Both initial and ratio must be positive.
BigNumber Scaled(double initial, double ratio, int exponent) {
    return BigNumber::FromLog10(std::log10(initial) + std::log10(ratio) * std::max(0, exponent));
}

// The whole part of coefficient × base^power, floored directly while below 2^53; beyond, through logarithms.
BigNumber FlooredPower(double coefficient, double base, double power) {
    const double value = coefficient * std::pow(base, power);
    // An overflow to infinity fails this test too and takes the logarithm path.
    if (value < kTwoTo53) return BigNumber::FromDouble(std::floor(value));
    return BigNumber::FromLog10(std::log10(coefficient) + power * std::log10(base));
}

// The cost of count levels from level on: 25 × r^level × (r^count - 1) / (r - 1). One level is exactly
// 25 × r^level, since the factor is then exactly 1.
BigNumber UpgradeLevelsCost(int level, double count) {
    // The count must be at least 1, since 0 levels would ask for the logarithm of 0;
    // UpgradeCostSum returns early for that case.
    const double growth = std::log10(UpgradeCostGrowth);
    // Far past a double's range, r^count - 1 is r^count; the plain sum is then never needed.
    const bool plainFactor = growth * count < 300;
    // For two levels the factor is r + 1, which adds the cost of the level and of the next one.
    // The 0 is a filler: a count that large always passes the digit limit below and returns before
    // the factor is used.
    const double factor = plainFactor ? (std::pow(UpgradeCostGrowth, count) - 1) / (UpgradeCostGrowth - 1) : 0;
    const double factorLogarithm =
        plainFactor ? std::log10(factor) : growth * count - std::log10(UpgradeCostGrowth - 1);
    const double logarithm = std::log10(kUpgradeBaseCost) + growth * level + factorLogarithm;
    if (logarithm >= kPlainCostDigits) return BigNumber::FromLog10(logarithm);
    return BigNumber::FromDouble(kUpgradeBaseCost * std::pow(UpgradeCostGrowth, level) * factor);
}

int FloorToInt(double value) {
    // NaN and the upper bound are handled first, because casting either to int is undefined.
    if (std::isnan(value) || value <= 0) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(std::floor(value));
}

double Finite(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    // An infinite power becomes the largest double, which ToFloat then caps at the largest float.
    if (std::isinf(value)) return std::numeric_limits<double>::max();
    return value;
}

float ToFloat(double value) {
    if (value >= 3.4028234663852886e38) return std::numeric_limits<float>::max();
    return static_cast<float>(std::max(0.0, value));
}

// Kept here until the stage helpers of the progression code exist: "{chapter}-{sub-stage}", 1-1 below 2.
std::string StageLabel(int stage) {
    if (stage < 2) return "1-1";
    // Stages count from 1, so 1 is taken off before dividing: stage 5 is 1-5 and stage 6 is 2-1.
    return std::to_string((stage - 1) / kStagesPerChapter + 1) + "-" +
           std::to_string((stage - 1) % kStagesPerChapter + 1);
}

}  // namespace

UpgradeRow Upgrade(int level) {
    int l = std::max(0, level);
    // Starts at 100 for level 0 and serves both damage and gold.
    float stat = ToFloat(Finite(100 * std::pow(UpgradeStatGrowth, l)));
    UpgradeRow row;
    row.Level = l;
    row.UpgradeCost = UpgradeLevelsCost(l, 1);
    row.Damage = stat;
    row.GoldMultiplier = stat;
    row.CoolDown = ToFloat(100 + 8.0 * l);
    row.MoveSpeed = l == 0 ? 1.0f : 0.0f;
    row.CritChance = 0;
    row.CritMultiplier = 125;
    return row;
}

BigNumber UpgradeCostSum(int fromLevel, int toLevel) {
    const int from = std::max(0, fromLevel);
    if (toLevel <= from) return BigNumber::Zero;
    // The target level itself is not charged: from 3 to 5 pays for levels 3 and 4.
    return UpgradeLevelsCost(from, static_cast<double>(toLevel) - from);
}

// The growth of Damage in Upgrade without the base of 100; it goes on rising where that float
// reaches its cap.
BigNumber UpgradeStatMultiplier(int level) { return Scaled(1, UpgradeStatGrowth, std::max(0, level)); }

MonsterStatRow MonsterStat(int chapter) {
    int c = std::max(1, chapter);
    int e = c - 1;
    MonsterStatRow row;
    row.Chapter = c;
    row.Monster1Hp = Scaled(100, 3, e);
    row.Monster1DropGold = Scaled(20, 3, e);
    // Health is chained from the first monster, so changing that one moves the rest: chapter 1 has
    // 100, 250, 750 and a boss of 7500, and chapter 2 has three times as much. Gold has its own
    // base for each monster.
    row.Monster2Hp = row.Monster1Hp * 2.5;
    row.Monster2DropGold = Scaled(36, 3, e);
    row.Monster3Hp = row.Monster2Hp * 3.0;
    row.Monster3DropGold = Scaled(60, 3, e);
    row.BossHp = row.Monster3Hp * 10.0;
    return row;
}

BigNumber ChallengeMonsterHp(int level, int variant) {
    BigNumber base = Scaled(100, 3, std::max(1, level) - 1);
    int v = std::max(1, variant);
    if (v == 1) return base;
    if (v == 2) return base * 2.5;
    // Variant 3 and above share this factor of 7.5. The steps match MonsterStat, so level 2 gives
    // 300, 750 and 2250.
    return base * 2.5 * 3.0;
}

BossRow Boss(int level) {
    int l = std::max(1, level);
    BossRow row;
    row.Level = l;
    // Five times more per level: 50000, 250000, then 1250000 at level 3.
    row.BossHp = Scaled(50000, 5, l - 1);
    row.LimitTime = 60;
    row.Reward = 150;
    return row;
}

InvasionRow Invasion(int level) {
    int s = std::max(1, level);
    InvasionRow row;
    row.Stage = StageLabel(s);
    row.MonsterType = "Slime";
    row.MonsterValue = 100;
    // The fifth root of 3 per stage triples health over one chapter of five stages: 250 at 1-1 and
    // 750 at 2-1.
    row.MonsterHp = Scaled(250, std::pow(3.0, 0.2), s - 1);
    row.MonsterSpeed = 1;
    row.MonsterCount = 100;
    row.RewardValue = 30;
    return row;
}

TrainingUpgradeRow TrainingUpgrade(int level) {
    int l = std::max(0, level);
    // Level 0 costs 3 and level 1 costs 9, from 9.09 rounded down.
    int cost = FloorToInt(3 * std::pow(l + 1.0, 1.6));
    // The gain over 1.05^level in whole percent: level 2 gives 10, from 10.25.
    float bonus = ToFloat(std::floor(Finite((std::pow(1.05, l) - 1) * 100)));
    TrainingUpgradeRow row;
    row.Level = l;
    row.DamageCost = cost;
    row.CoolDownCost = cost;
    row.AmountCost = cost;
    row.Damage = bonus;
    row.Amount = bonus;
    row.CoolDown = ToFloat(5.0 * l);
    return row;
}

BigNumber TrainingUpgradeMultiplier(int level) { return BigNumber::FromLog10(std::max(0, level) * kLog10Of1_05); }

BigNumber TrainingUpgradeBonusPercent(int level) {
    // Not rounded down, unlike the bonus in TrainingUpgrade: level 2 gives about 10.25 here and 10
    // there.
    return TrainingUpgradeMultiplier(level) * 100.0 - BigNumber::FromLong(100);
}

// The formula of the costs in TrainingUpgrade, without their 32-bit cap.
BigNumber TrainingUpgradeCost(int level) { return FlooredPower(3, std::max(0, level) + 1.0, 1.6); }

BigNumber TrainingCoin(int world, int stage) {
    // Counts stages from 0 across worlds, so world 1 stage 1 is 0 and world 2 stage 1 is 5, worth
    // 54 coins. The sum is 64-bit because five times a large world number would overflow an int.
    int64_t index = int64_t{kStagesPerChapter} * std::max(1, world) + std::max(1, stage) - 6;
    index = std::max<int64_t>(0, index);
    if (index == 0) return BigNumber::Zero;
    return FlooredPower(0.98, static_cast<double>(index), 2.5);
}

}  // namespace quorbit::FormulaGameData
