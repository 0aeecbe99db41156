#pragma once
// The three gold upgrades and the three training upgrades of the same ids. Only the integer levels are
// stored (PlayerData.UpgradeLevels and TrainingUpgradeLevels, by save key); every cost and value is
// computed from the formula rows on demand. Gold levels go back to 0 at each training, training levels
// never do. While the balance simulator runs, gold levels are the simulator's own. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/data/UpgradeId.h"
#include "core/data/rows/UpgradeRow.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"

namespace quorbit {

struct UpgradeDef {
    UpgradeId id;
    std::string_view displayName;
    std::string_view key;
};

class Upgrades {
public:
    static constexpr std::string_view AttackKey = "Attack";
    static constexpr std::string_view SpeedKey = "Speed";
    static constexpr std::string_view GoldGainKey = "GoldGain";

    Upgrades() = delete;

    // Attack, Speed, GoldGain, in that order.
    static std::span<const UpgradeDef> Defs();
    static std::span<const UpgradeId> All();
    // The save key; for an id outside the table its decimal value, under which no level is ever stored.
    static std::string Key(UpgradeId id);

    // The simulator's level while it runs, else the stored one; 0 when absent, never below 0.
    static int GoldLevel(UpgradeId id);
    // The stored training level; 0 when absent, never below 0.
    static int TrainingLevel(UpgradeId id);
    // The gold formula row; throws GameDataError "Missing required Upgrade_InGame row for level <n>." for a
    // negative level.
    static UpgradeRow RequireUpgradeRow(int level);

    // The level is below the largest int and the next row's percent column is positive; never for id 2.
    static bool CanBuyGold(UpgradeId id);
    // The gold row's percent column of the upgrade at a level; 0 for an id outside the table. Throws as
    // RequireUpgradeRow.
    static float GoldPercent(UpgradeId id, int goldLevel);
    // The current level's UpgradeCost (25 gold for the first level); throws GameDataError "Upgrade_InGame
    // level <n> has no UpgradeCost value." for a zero cost.
    static BigNumber GoldCost(UpgradeId id);
    // Percent column / 100 × (1 + TrainingBonus); throws GameDataError "Upgrade_InGame level <n> has no
    // positive <id> value." when the percent is not positive. Value is this at the current gold level.
    static float ValueAtGoldLevel(UpgradeId id, int goldLevel);
    static float Value(UpgradeId id);
    // Attack and GoldGain: 1.07795^gold × 1.05^training; Speed: ValueAtGoldLevel.
    static BigNumber BigValueAtGoldLevel(UpgradeId id, int goldLevel);
    static BigNumber BigValue(UpgradeId id);
    // The raw percent column the upgrade buttons show (107.795 for Attack at level 1); throws as
    // ValueAtGoldLevel.
    static float DisplayValueAtGoldLevel(UpgradeId id, int goldLevel);
    // Critical chance and damage in percent, from the level-0 row; no level changes them. CritMultiplier
    // throws GameDataError "Upgrade_InGame level 0 has no positive CritMultiplier value." when not positive.
    static float CritChance();
    static float CritMultiplier();
    // Gold levels summed in the order Attack, Speed, GoldGain reach 3.
    static bool HasRequiredAbilityUpgrades();

    // Training column / 100 at the current training level (Attack and GoldGain floor(100 × (1.05^T - 1)) / 100,
    // Speed 0.05 × T); 0 for another id. TrainingBonusNext is the same at T + 1.
    static float TrainingBonus(UpgradeId id);
    static float TrainingBonusNext(UpgradeId id);
    // Attack and GoldGain: 1.05^T; another id: 1 + TrainingBonus.
    static BigNumber TrainingMultiplier(UpgradeId id);
    // At max(0, T + levelOffset): Attack and GoldGain 100 × (1.05^L - 1), Speed 5L, another id 0.
    static BigNumber TrainingBonusPercent(UpgradeId id, int levelOffset);
    // floor(3 × (T + 1)^1.6) training points (3 for the first level).
    static BigNumber TrainingCost(UpgradeId id);
    // The training levels of All summed, saturating at the largest int.
    static int TotalTrainingUpgradeCount();

    // Spends GoldCost with the reason "upgrade:<id name>" and raises the level. False, with nothing changed
    // and no event, when the level cannot be bought or the wallet refuses (closed gate, too little gold).
    // Raises GoldUpgraded then Changed; while the simulator runs only the simulator's level and Changed.
    static bool TryBuyGold(UpgradeId id);
    // Spends TrainingCost from the training points and raises the level, then Changed. False, with nothing
    // changed, for an id outside the table, at the largest level or when the wallet refuses.
    static bool TryBuyTraining(UpgradeId id);
    // Every gold level back to 0 (the simulator's while it runs), then Changed; training levels stay.
    static void ResetGoldLevels();
    // Stores the three gold levels (each at least 0) without cost or GoldUpgraded, then Changed; nothing
    // when upgradeCount < 1 or while the simulator runs.
    static void ApplyOfflineGoldLevels(int attackLevel, int speedLevel, int goldLevel, std::int64_t upgradeCount);
    // Start-up repair of the gold levels; nothing needs repairing, so false.
    static bool RepairInvalidGoldLevels() { return false; }

    // After every change of a gold or training level.
    static engine::Event<>& Changed();
    // (id, new level) after a purchase through TryBuyGold outside the simulator, before Changed.
    static engine::Event<UpgradeId, int>& GoldUpgraded();

    static void ResetStatics();
};

}  // namespace quorbit
