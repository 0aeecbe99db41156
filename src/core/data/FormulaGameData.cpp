#include "core/data/FormulaGameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quorbit::FormulaGameData {
namespace {

constexpr double kLog10Of1_05 = 0.021189299069938092;
constexpr double kLog10Of3 = 0.47712125471966244;
constexpr double kLog10Of0_98 = -0.00877392430750515;
constexpr int kStagesPerChapter = 5;

BigNumber Scaled(double initial, double ratio, int exponent) {
    return BigNumber::FromLog10(std::log10(initial) + std::log10(ratio) * std::max(0, exponent));
}

// Values below 10^16 become whole numbers (below 1 becomes zero).
BigNumber FlooredFromLog10(double logarithm) {
    BigNumber value = BigNumber::FromLog10(logarithm);
    if (value.Exponent() > 15) return value;
    return BigNumber::FromLong(value.ToLongClamped());
}

int FloorToInt(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(std::floor(value));
}

double Finite(double value) {
    if (std::isnan(value) || value <= 0) return 0;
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
    return std::to_string((stage - 1) / kStagesPerChapter + 1) + "-" +
           std::to_string((stage - 1) % kStagesPerChapter + 1);
}

}  // namespace

UpgradeRow Upgrade(int level) {
    int l = std::max(0, level);
    float stat = ToFloat(Finite(100 * std::pow(UpgradeStatGrowth, l)));
    UpgradeRow row;
    row.Level = l;
    row.UpgradeCost = Scaled(25, UpgradeCostGrowth, l);
    row.Damage = stat;
    row.GoldMultiplier = stat;
    row.CoolDown = ToFloat(100 + 8.0 * l);
    row.MoveSpeed = l == 0 ? 1.0f : 0.0f;
    row.CritChance = 0;
    row.CritMultiplier = 125;
    return row;
}

BigNumber UpgradeStatMultiplier(int level) { return Scaled(1, UpgradeStatGrowth, std::max(0, level)); }

MonsterStatRow MonsterStat(int chapter) {
    int c = std::max(1, chapter);
    int e = c - 1;
    MonsterStatRow row;
    row.Chapter = c;
    row.Monster1Hp = Scaled(100, 3, e);
    row.Monster1DropGold = Scaled(20, 3, e);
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
    return base * 2.5 * 3.0;
}

BossRow Boss(int level) {
    int l = std::max(1, level);
    BossRow row;
    row.Level = l;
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
    row.MonsterHp = Scaled(250, std::pow(3.0, 0.2), s - 1);
    row.MonsterSpeed = 1;
    row.MonsterCount = 100;
    row.RewardValue = 30;
    return row;
}

TrainingUpgradeRow TrainingUpgrade(int level) {
    int l = std::max(0, level);
    int cost = FloorToInt(3 * std::pow(l + 1.0, 1.6));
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
    return TrainingUpgradeMultiplier(level) * 100.0 - BigNumber::FromLong(100);
}

BigNumber TrainingUpgradeCost(int level) {
    return FlooredFromLog10(1.6 * std::log10(std::max(0, level) + 1.0) + kLog10Of3);
}

BigNumber TrainingCoin(int world, int stage) {
    int64_t index = int64_t{kStagesPerChapter} * std::max(1, world) + std::max(1, stage) - 6;
    index = std::max<int64_t>(0, index);
    if (index == 0) return BigNumber::Zero;
    return FlooredFromLog10(2.5 * std::log10(static_cast<double>(index)) + kLog10Of0_98);
}

}  // namespace quorbit::FormulaGameData
