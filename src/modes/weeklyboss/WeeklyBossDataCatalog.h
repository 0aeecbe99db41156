#pragma once
// The weekly boss tower's design data: the boss's hit points per floor from "Data/Subjugation_Monster"
// and the cores paid per floor and weekday from "Data/Subjugation_Reward". Both are CSV text assets with a
// header row whose first cell is "Floor" (rows above it are ignored), columns found by exact trimmed
// header name, and rows whose floor cell is no integer skipped; integers may carry thousands commas.
// Loaded on the first query and kept for the process; a failed load throws GameDataError with a
// "[WeeklyBoss]" message and is tried again by the next query. Main thread only.

#include <span>
#include <string_view>
#include <vector>

#include "core/currency/LaboratoryCurrencyType.h"
#include "core/numbers/BigNumber.h"
#include "modes/weeklyboss/WeeklyBossCurrencyReward.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

class WeeklyBossDataCatalog {
public:
    static constexpr std::string_view MonsterResourcePath = "Data/Subjugation_Monster";
    static constexpr std::string_view RewardResourcePath = "Data/Subjugation_Reward";

    WeeklyBossDataCatalog() = delete;

    // Loads the monster table, then the reward table, unless both are loaded. Throws "[WeeklyBoss] Missing
    // Resources/<path>.csv." without an asset, or for a table without its header row, one of its columns,
    // or (reward table) a clear or first-clear amount that is no integer.
    static void EnsureLoaded();

    // Both tables hold the floor, and its hit points are a non-zero number (not blank, not "#…").
    static bool IsPlayableFloor(int floor);
    // How many floors from 1 on are playable before the first gap; 1 when none is.
    static int MaxPlayableFloor();
    // Throws for a floor without hit points or with hit points that are not a non-zero number.
    static BigNumber BossHp(int floor);
    // Throw "[WeeklyBoss] Missing Subjugation_Reward floor <floor>." without a reward row.
    static int ClearRewardAmount(int floor);
    static int FirstClearRewardAmount(int floor);

    // The cores the entry popup shows for the day: one per weekday, all three on Sunday; none for a day
    // outside 1…7. What is paid comes from the reward table.
    static std::span<const LaboratoryCurrencyType> RewardCurrencies(WeeklyBossTowerDay day);

    // What a settled run on the floor pays: a clear pays the clear reward plus, on a first clear, the
    // first-clear reward; anything else floor(damageRatio clamped to [0, 1] × the clear reward). One reward
    // in the day's first listed core, except on Sunday: three random shares of at least 1 each (1 and 2
    // give [1, 0, 0] and [1, 1, 0], nothing gives none) in its listed cores in turn, drawn from the
    // engine's shared random generator. Throws for a missing reward row or a day whose cell lists no
    // known core.
    static std::vector<WeeklyBossCurrencyReward> ResolveReward(WeeklyBossTowerDay day, int floor, bool cleared,
                                                               bool firstClear, float damageRatio);

    // Adds every positive reward to its core's wallet, in order, reporting source to analytics; true when
    // some balance grew. Nothing is added while value changes are locked.
    static bool Grant(std::span<const WeeklyBossCurrencyReward> rewards, std::string_view source);
    static bool Grant(const WeeklyBossCurrencyReward& reward, std::string_view source);

    // Forgets the loaded tables.
    static void ResetStatics();
};

}  // namespace quorbit
