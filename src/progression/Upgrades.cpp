/*
 * Computes the levels, values and prices of the three upgrades and carries out their purchases.
 * Gold levels come from SimulatorRuntime while it is active and from the player document
 * otherwise; training levels come from the document in both cases. A level selects a formula row,
 * ColumnTable selects the upgrade's column in it, and the training bonus scales the result. Attack
 * and GoldGain also have BigNumber multipliers, while Speed stays with float percentages. Both
 * purchases spend first, then store the level, then raise Changed, so handlers read the new level.
 */
#include "progression/Upgrades.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "core/currency/GoldWallet.h"
#include "core/currency/TrainingCurrency.h"
#include "core/data/FormulaGameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/TrainingUpgradeRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Statics.h"
#include "progression/SeasonPass.h"
#include "services/AchievementEvents.h"
#include "services/AnalyticsEvents.h"

namespace quorbit {
namespace {

// Buying stops at this level, because level + 1 would overflow.
constexpr int MaxLevel = std::numeric_limits<int>::max();

constexpr std::array<UpgradeDef, 3> Definitions{{
    {UpgradeId::Attack, "Attack", Upgrades::AttackKey},
    {UpgradeId::Speed, "Speed", Upgrades::SpeedKey},
    {UpgradeId::GoldGain, "Gold Gain", Upgrades::GoldGainKey},
}};
constexpr std::array<UpgradeId, 3> Ids{UpgradeId::Attack, UpgradeId::Speed, UpgradeId::GoldGain};

const UpgradeDef* Find(UpgradeId id) {
    const auto found = std::ranges::find(Definitions, id, &UpgradeDef::id);
    return found == Definitions.end() ? nullptr : &*found;
}

// An absent key or a negative stored level gives 0, so the result can go straight to
// RequireUpgradeRow, which throws for negative levels.
int StoredLevel(const PlayerData::IntMap& levels, UpgradeId id) {
    std::int32_t level = 0;
    levels.TryGetValue(Upgrades::Key(id), level);
    return std::max(level, 0);
}

// The gold and training columns each upgrade reads.
struct Columns {
    UpgradeId id;
    float UpgradeRow::*gold;
    float TrainingUpgradeRow::*training;
};
// Holds member pointers, so one lookup serves whichever row is passed in. A further upgrade needs
// an entry here as well as in Definitions and Ids; without one its percentages read as 0.
constexpr Columns ColumnTable[] = {
    {UpgradeId::Attack, &UpgradeRow::Damage, &TrainingUpgradeRow::Damage},
    {UpgradeId::Speed, &UpgradeRow::CoolDown, &TrainingUpgradeRow::CoolDown},
    {UpgradeId::GoldGain, &UpgradeRow::GoldMultiplier, &TrainingUpgradeRow::Amount},
};

const Columns* ColumnsOf(UpgradeId id) {
    const auto found = std::ranges::find(ColumnTable, id, &Columns::id);
    return found == std::end(ColumnTable) ? nullptr : &*found;
}

float PercentFor(UpgradeId id, const UpgradeRow& row) {
    const Columns* columns = ColumnsOf(id);
    return columns ? row.*columns->gold : 0;
}

float TrainingPercentFor(UpgradeId id, const TrainingUpgradeRow& row) {
    const Columns* columns = ColumnsOf(id);
    return columns ? row.*columns->training : 0;
}

// Chooses between the formula multipliers (true) and the float percentage (false).
bool GrowsByMultiplier(UpgradeId id) { return id == UpgradeId::Attack || id == UpgradeId::GoldGain; }

float PositivePercent(UpgradeId id, int goldLevel) {
    const float percent = Upgrades::GoldPercent(id, goldLevel);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(percent > 0)) {
        throw GameDataError("Upgrade_InGame level " + std::to_string(goldLevel) + " has no positive " +
                            Upgrades::Key(id) + " value.");
    }
    return percent;
}

float TrainingBonusAt(UpgradeId id, int trainingLevel) {
    // A column value of 25 becomes a bonus of 0.25.
    return TrainingPercentFor(id, FormulaGameData::TrainingUpgrade(trainingLevel)) / 100;
}

}  // namespace

std::span<const UpgradeDef> Upgrades::Defs() { return Definitions; }
std::span<const UpgradeId> Upgrades::All() { return Ids; }

std::string Upgrades::Key(UpgradeId id) {
    const UpgradeDef* def = Find(id);
    // An id without a definition yields its number as text instead of failing.
    return def ? std::string(def->key) : std::to_string(static_cast<int>(id));
}

int Upgrades::GoldLevel(UpgradeId id) {
    if (SimulatorRuntime::Active()) return SimulatorRuntime::UpgradeLevel(id);
    return StoredLevel(ProcessPlayerData().UpgradeLevels, id);
}

int Upgrades::TrainingLevel(UpgradeId id) { return StoredLevel(ProcessPlayerData().TrainingUpgradeLevels, id); }

UpgradeRow Upgrades::RequireUpgradeRow(int level) {
    if (level < 0) throw GameDataError("Missing required Upgrade_InGame row for level " + std::to_string(level) + ".");
    return FormulaGameData::Upgrade(level);
}

bool Upgrades::CanBuyGold(UpgradeId id) {
    const int level = GoldLevel(id);
    // The level test comes first because level + 1 would overflow at MaxLevel. A next level
    // without a positive percentage ends buying.
    return level < MaxLevel && GoldPercent(id, level + 1) > 0;
}

float Upgrades::GoldPercent(UpgradeId id, int goldLevel) { return PercentFor(id, RequireUpgradeRow(goldLevel)); }

BigNumber Upgrades::GoldCost(UpgradeId id) {
    const int level = GoldLevel(id);
    // The row of the current level holds the price of the next step: going from 4 to 5 costs what
    // row 4 says. A zero price is treated as missing data, not as a free upgrade.
    BigNumber cost = RequireUpgradeRow(level).UpgradeCost;
    if (cost.IsZero())
        throw GameDataError("Upgrade_InGame level " + std::to_string(level) + " has no UpgradeCost value.");
    return cost;
}

float Upgrades::ValueAtGoldLevel(UpgradeId id, int goldLevel) {
    // A row percentage of 150 with a training bonus of 0.2 gives 1.5 × 1.2 = 1.8.
    return PositivePercent(id, goldLevel) / 100 * (1 + TrainingBonus(id));
}

float Upgrades::Value(UpgradeId id) { return ValueAtGoldLevel(id, GoldLevel(id)); }

BigNumber Upgrades::BigValueAtGoldLevel(UpgradeId id, int goldLevel) {
    // Speed takes the float path, which throws when the row has no positive percentage; the
    // multiplier path below does not go through that check.
    if (!GrowsByMultiplier(id)) return BigNumber::FromDouble(ValueAtGoldLevel(id, goldLevel));
    return FormulaGameData::UpgradeStatMultiplier(goldLevel) * TrainingMultiplier(id);
}

BigNumber Upgrades::BigValue(UpgradeId id) { return BigValueAtGoldLevel(id, GoldLevel(id)); }

float Upgrades::DisplayValueAtGoldLevel(UpgradeId id, int goldLevel) { return PositivePercent(id, goldLevel); }

// Read from row 0 whatever the upgrade levels are.
float Upgrades::CritChance() { return FormulaGameData::Upgrade(0).CritChance; }

float Upgrades::CritMultiplier() {
    const float multiplier = FormulaGameData::Upgrade(0).CritMultiplier;
    if (!(multiplier > 0)) throw GameDataError("Upgrade_InGame level 0 has no positive CritMultiplier value.");
    return multiplier;
}

bool Upgrades::HasRequiredAbilityUpgrades() {
    std::int64_t sum = 0;
    for (UpgradeId id : All()) {
        // The levels are added up across the upgrades, so 3 in Attack alone is enough, as is 1 in
        // each. The 64-bit sum holds even when a level is near MaxLevel.
        sum += GoldLevel(id);
        if (sum >= 3) return true;
    }
    return false;
}

float Upgrades::TrainingBonus(UpgradeId id) { return TrainingBonusAt(id, TrainingLevel(id)); }

float Upgrades::TrainingBonusNext(UpgradeId id) {
    const int level = TrainingLevel(id);
    // At the top level the next bonus equals the current one, which avoids the overflow.
    return TrainingBonusAt(id, level < MaxLevel ? level + 1 : level);
}

BigNumber Upgrades::TrainingMultiplier(UpgradeId id) {
    if (GrowsByMultiplier(id)) return FormulaGameData::TrainingUpgradeMultiplier(TrainingLevel(id));
    return BigNumber::FromDouble(1 + TrainingBonus(id));
}

BigNumber Upgrades::TrainingBonusPercent(UpgradeId id, int levelOffset) {
    // Added in 64 bits before clamping, so no offset can overflow: level 3 with offset -5 gives 0,
    // and MaxLevel with offset 1 stays MaxLevel.
    const auto level =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{TrainingLevel(id)} + levelOffset, 0, MaxLevel));
    if (GrowsByMultiplier(id)) return FormulaGameData::TrainingUpgradeBonusPercent(level);
    if (id == UpgradeId::Speed) return BigNumber::FromDouble(FormulaGameData::TrainingUpgrade(level).CoolDown);
    return BigNumber::Zero;
}

BigNumber Upgrades::TrainingCost(UpgradeId id) { return FormulaGameData::TrainingUpgradeCost(TrainingLevel(id)); }

int Upgrades::TotalTrainingUpgradeCount() {
    std::int64_t total = 0;
    for (UpgradeId id : All()) total += TrainingLevel(id);
    // Three levels can add up to more than an int holds, so the 64-bit total is capped before the
    // cast.
    return static_cast<int>(std::min<std::int64_t>(total, MaxLevel));
}

bool Upgrades::TryBuyGold(UpgradeId id) {
    if (!CanBuyGold(id)) return false;
    // GoldCost is evaluated before TrySpend runs, so its exception for a row without a cost leaves
    // the gold untouched.
    if (!GoldWallet::TrySpend(GoldCost(id), "upgrade:" + Key(id))) return false;
    // A simulated purchase moves the simulator's level and skips the player document,
    // achievements, GoldUpgraded and the season pass; Changed is raised in both cases.
    if (SimulatorRuntime::Active()) {
        SimulatorRuntime::AdvanceUpgrade(id);
    } else {
        const int level = GoldLevel(id) + 1;
        ProcessPlayerData().UpgradeLevels.Set(Key(id), level);
        AchievementEvents::StatUpgrade();
        GoldUpgraded().Raise(id, level);
        SeasonPass::ReportUpgrade(1);
    }
    Changed().Raise();
    return true;
}

bool Upgrades::TryBuyTraining(UpgradeId id) {
    const int level = TrainingLevel(id);
    // Without the Find test, an id that has no definition would be stored under its number.
    if (!Find(id) || level == MaxLevel) return false;
    // Kept in a variable because TrainingCost follows the stored level and would give the next
    // price once the level is set below.
    const BigNumber cost = TrainingCost(id);
    if (!TrainingCurrency::TrySpend(cost)) return false;
    ProcessPlayerData().TrainingUpgradeLevels.Set(Key(id), level + 1);
    AnalyticsEvents::CurrencySpend("training", "training_upgrade", cost.ToLongClamped(),
                                   TrainingCurrency::Amount().ToLongClamped());
    // Counted after the new level is stored, so the total includes this purchase.
    AchievementEvents::TrainingUpgrade(TotalTrainingUpgradeCount());
    Changed().Raise();
    return true;
}

void Upgrades::ResetGoldLevels() {
    if (SimulatorRuntime::Active()) {
        SimulatorRuntime::ResetUpgrades();
    } else {
        ProcessPlayerData().UpgradeLevels.Clear();
    }
    Changed().Raise();
}

void Upgrades::ApplyOfflineGoldLevels(int attackLevel, int speedLevel, int goldLevel, std::int64_t upgradeCount) {
    // The three levels are absolute values that replace the stored ones; upgradeCount just tells
    // whether anything was bought.
    if (upgradeCount < 1 || SimulatorRuntime::Active()) return;
    PlayerData::IntMap& levels = ProcessPlayerData().UpgradeLevels;
    levels.Set(Key(UpgradeId::Attack), std::max(attackLevel, 0));
    levels.Set(Key(UpgradeId::Speed), std::max(speedLevel, 0));
    levels.Set(Key(UpgradeId::GoldGain), std::max(goldLevel, 0));
    // One event covers all three levels; GoldUpgraded, achievements and the season pass are not
    // triggered here.
    Changed().Raise();
}

engine::Event<>& Upgrades::Changed() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<UpgradeId, int>& Upgrades::GoldUpgraded() {
    static engine::Event<UpgradeId, int> upgraded;
    return upgraded;
}

void Upgrades::ResetStatics() {
    Changed().Clear();
    GoldUpgraded().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Upgrades::ResetStatics);

}  // namespace quorbit
