#pragma once
// The weekly boss tower's progress: per tower day the current floor, the highest first-cleared floor and
// the selected weapon (in PlayerData.ContentClears), today's entries (in ContentEntryCountsDaily, which the
// daily reset of content entries empties), the one run that may be active across all towers, and the
// settlement of a run into cores and floors. The active run and the last result live in memory only: after
// a restart no run is active and an entry spent on it stays spent. Every change of the keys saves at once
// and raises Changed; every settlement, sweep and abandonment then raises Settled. Every value-changing
// operation but Abandon and the dropping of stale selections asks the account gate first. "Today" is the
// tower day of the trusted server time. The first use subscribes ValidateSelectedWeapons to the weapons'
// changes. Design-data errors of the catalogue pass through. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "modes/weeklyboss/WeeklyBossBattleState.h"
#include "modes/weeklyboss/WeeklyBossEntryFailure.h"
#include "modes/weeklyboss/WeeklyBossProgressState.h"
#include "modes/weeklyboss/WeeklyBossRun.h"
#include "modes/weeklyboss/WeeklyBossSettlementResult.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

class WeeklyBossProgress {
public:
    // Save keys: the prefix and the tower day's number (1…7).
    static constexpr std::string_view FloorPrefix = "WeeklyBoss.Floor.";
    static constexpr std::string_view FirstClearPrefix = "WeeklyBoss.FirstClear.";
    static constexpr std::string_view WeaponPrefix = "WeeklyBoss.Weapon.";
    static constexpr std::string_view EntryPrefix = "WeeklyBoss.Entry.";
    // Analytics sources of the cores paid.
    static constexpr std::string_view BattleRewardSource = "weekly_boss";
    static constexpr std::string_view SweepRewardSource = "weekly_boss_sweep";

    WeeklyBossProgress() = delete;

    static std::string FloorKey(WeeklyBossTowerDay day);
    static std::string FirstClearKey(WeeklyBossTowerDay day);
    static std::string WeaponKey(WeeklyBossTowerDay day);
    static std::string EntryKey(WeeklyBossTowerDay day);

    // Subscribes ValidateSelectedWeapons to Weapons::Changed once; the operations and events call it first.
    static void Initialize();

    // The stored floor, 1 when missing or ≤ 0, capped at the highest playable floor.
    static int CurrentFloor(WeeklyBossTowerDay day);
    // 0 when missing or negative.
    static int HighestFirstClearedFloor(WeeklyBossTowerDay day);
    // Today's entries used, after the daily refresh of content entries; 0 when missing or negative.
    static int UsedEntries(WeeklyBossTowerDay day);
    static int RemainingEntries(WeeklyBossTowerDay day);
    // 0 < floor ≤ CurrentFloor and the floor is playable.
    static bool IsFloorUnlocked(WeeklyBossTowerDay day, int floor);
    static bool CanMoveToPreviousFloor(WeeklyBossTowerDay day, int floor);
    static bool CanMoveToNextFloor(WeeklyBossTowerDay day, int floor);
    // TrySweep would succeed; no weapon is needed.
    static bool CanSweep(WeeklyBossTowerDay day, int floor);
    // Some tower has a first clear.
    static bool HasAnyClear();
    // The day's state; ServerTimeReady and ActiveDay only when serverTimeReady and the clock has the time.
    // May drop a stale weapon selection.
    static WeeklyBossProgressState StateFor(WeeklyBossTowerDay day, bool serverTimeReady);
    // Today's state. Without server time: a synchronisation request and false, with floor 1, the highest
    // playable floor, Unlocked and RunActive filled in and everything else zero.
    static bool TryGetState(WeeklyBossProgressState& state);
    // Seconds until the next daily reset (hour 0 UTC); false and 0 without server time.
    static bool TryGetSecondsUntilReset(std::int64_t& seconds);
    static WeeklyBossEntryToken EntryToken(WeeklyBossTowerDay day);

    // True with the selected weapon while it is owned. A selection whose weapon is gone is removed (saved,
    // Changed) when value changes are allowed.
    static bool TryGetSelectedWeapon(WeeklyBossTowerDay day, WeaponInstance& weapon);
    // Refused while value changes are locked or for a weapon not owned.
    static bool SelectWeapon(WeeklyBossTowerDay day, std::int32_t weaponId);
    // Refused while value changes are locked or without a stored selection.
    static bool ClearSelectedWeapon(WeeklyBossTowerDay day);
    // Removes every selection whose weapon is gone, whatever the account gate says; saves once when
    // something went and raises Changed every time.
    static void ValidateSelectedWeapons();

    // The default run when none is active.
    static const WeeklyBossRun& ActiveRun();
    static bool HasActiveRun();
    // The last settlement; the default once a run begins.
    static const WeeklyBossSettlementResult& LastResult();

    // Starts a battle of today's tower at its current floor with its selected weapon and spends an entry.
    // The first failing check gives the failure: AccountLocked, LockedByProgress, RunAlreadyActive,
    // ServerTimeUnavailable, NoRemainingEntry, NoSelectedWeapon, InvalidFloor. A refusal changes nothing
    // beyond the daily refresh and the drop of a stale selection.
    static bool TryBegin(WeeklyBossRun& run, WeeklyBossEntryFailure& failure);
    static bool TryBegin(WeeklyBossRun& run);
    // Settle with Cleared and with TimedOut.
    static WeeklyBossSettlementResult Complete(float damageRatio);
    static WeeklyBossSettlementResult Fail(float damageRatio);
    // Ends the active run: a clear records the first clear and moves the tower up one floor (not past the
    // highest playable one); the rewards are granted with BattleRewardSource. The default result, changing
    // nothing, without an active run or while value changes are locked (the run then stays active).
    static WeeklyBossSettlementResult Settle(WeeklyBossBattleState battleState, float damageRatio);
    // Ends the active run as Abandoned whatever the account gate says: nothing paid, the entry stays spent.
    // The default result without an active run.
    static WeeklyBossSettlementResult Abandon();
    // Pays a floor below today's current floor its clear reward again (SweepRewardSource) for one entry,
    // without a battle; no run becomes active. Checks as TryBegin up to ServerTimeUnavailable, then
    // InactiveDay, NoRemainingEntry, InvalidFloor.
    static bool TrySweep(WeeklyBossTowerDay day, int floor, WeeklyBossSettlementResult& result,
                         WeeklyBossEntryFailure& failure);
    // What clearing the floor would give, changing nothing; the default result for a floor not playable.
    static WeeklyBossSettlementResult PreviewClear(WeeklyBossTowerDay day, int floor, float damageRatio);
    // At the current floor.
    static WeeklyBossSettlementResult PreviewClear(WeeklyBossTowerDay day, float damageRatio);

    // The daily refresh of content entries, then Changed.
    static void RefreshDailyState();
    // Forgets the active run and the last result, then Changed.
    static void ClearRuntimeState();

    static engine::Event<>& Changed();
    static engine::Event<const WeeklyBossSettlementResult&>& Settled();

    // No run, no result, sequence 0, no subscribers, not subscribed to the weapons.
    static void ResetStatics();
};

}  // namespace quorbit
