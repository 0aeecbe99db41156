/*
 * Keeps the weekly boss tower's progress: floors, daily entries, chosen weapons and the run in
 * play. Floors, first clears and weapon choices live in the player data's content clears under one
 * key per day, and used entries in its daily counters, while the active run and last result exist
 * only in memory. A battle goes through TryBegin, which spends an entry, and then Complete, Fail
 * or Abandon, which empties the active run; a sweep does it all in one call. Changes are saved
 * before listeners hear of them. Most public calls run Initialize first, so the weapon
 * subscription exists from the first use.
 */
#include "modes/weeklyboss/WeeklyBossProgress.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/idle/DailyPeriod.h"
#include "framework/save/Save.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "online/ServerClock.h"
#include "progression/Unlocks.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

constexpr auto AllDays = EnumValues<WeeklyBossTowerDay>();

// The memory-only part, replaced as a whole by ResetStatics. A run is in play exactly while
// activeRun is valid.
struct State {
    std::int64_t runSequence = 0;
    WeeklyBossRun activeRun;
    WeeklyBossSettlementResult lastResult;
    std::optional<engine::ConnectionId> weaponsSubscription;
};

State& S() {
    static State state;
    return state;
}

engine::Event<>& ChangedEvent() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<const WeeklyBossSettlementResult&>& SettledEvent() {
    static engine::Event<const WeeklyBossSettlementResult&> settled;
    return settled;
}

// The trusted server moment as the tower reads it.
struct ServerNow {
    std::int64_t unixSeconds = 0;
    halvicorn::UtcTime utc;
    WeeklyBossTowerDay today{};
};

// Without trusted time, asks the clock to synchronise.
std::optional<ServerNow> TryGetServerNow() {
    std::int64_t seconds = 0;
    if (!ServerClock::TryGetUnixSeconds(seconds)) {
        ServerClock::RequestSynchronization();
        return std::nullopt;
    }
    // The tower's day is derived from the server's UTC time through the rules, so the device's
    // clock plays no part here.
    const halvicorn::UtcTime utc = halvicorn::UtcTimeFromUnixSeconds(static_cast<double>(seconds));
    return ServerNow{seconds, utc, WeeklyBossRules::TowerDay(utc)};
}

std::string DayKey(std::string_view prefix, WeeklyBossTowerDay day) {
    // The day's enum number becomes part of the saved key, so renumbering the days would detach
    // existing progress from them.
    return std::string(prefix) + std::to_string(static_cast<int>(day));
}

std::optional<std::int32_t> Stored(const PlayerData::IntMap& map, const std::string& key) {
    std::int32_t value = 0;
    if (!map.TryGetValue(key, value)) return std::nullopt;
    return value;
}

std::int32_t StoredWeaponId(WeeklyBossTowerDay day) {
    // 0 stands for no selection; callers treat every id of 0 or less that way.
    return Stored(ProcessPlayerData().ContentClears, WeeklyBossProgress::WeaponKey(day)).value_or(0);
}

// A selection naming a weapon that is no longer owned.
bool IsStale(WeeklyBossTowerDay day) {
    const std::int32_t id = StoredWeaponId(day);
    return id > 0 && !Weapons::TryGetOwned(id);
}

void SaveAndAnnounce() {
    // Saving comes first, so a handler that reads the progress sees what has been stored.
    halvicorn::Save::SaveAll();
    ChangedEvent().Raise();
}

// Becomes the last result; handlers get their own copy, so one that begins a run changes nothing for the others.
WeeklyBossSettlementResult Announce(WeeklyBossSettlementResult result) {
    // Set before both events, so a Changed handler already finds this settlement in LastResult;
    // Settled follows Changed.
    S().lastResult = result;
    SaveAndAnnounce();
    SettledEvent().Raise(result);
    return result;
}

void SpendEntry(WeeklyBossTowerDay day) {
    // Only changes the count in memory; the caller saves it later through SaveAndAnnounce,
    // together with its other changes.
    ProcessPlayerData().ContentEntryCountsDaily.Set(WeeklyBossProgress::EntryKey(day),
                                                    WeeklyBossProgress::UsedEntries(day) + 1);
}

// "<day>:<floor>:<seconds>:<sequence>" after the sequence moves on.
std::string NextRunId(WeeklyBossTowerDay day, int floor, std::int64_t unixSeconds) {
    // The sequence tells apart runs of the same day and floor that start within one second. It
    // restarts at 1 after a statics reset.
    return std::to_string(static_cast<int>(day)) + ":" + std::to_string(floor) + ":" + std::to_string(unixSeconds) +
           ":" + std::to_string(++S().runSequence);
}

// The tower moves up one floor per clear and stays on the highest playable one.
int FloorAfterClear(int floor, int maxFloor) { return floor < maxFloor ? floor + 1 : maxFloor; }

// The refusals battles and sweeps share, in their order; None when they pass.
WeeklyBossEntryFailure CommonFailure(const std::optional<ServerNow>& now) {
    // The first refusal that applies is the one reported. Because the time is checked here too, a
    // result of None also promises callers that now holds a value.
    if (!AccountRuntimeGate::MutationAllowed()) return WeeklyBossEntryFailure::AccountLocked;
    if (!Unlocks::IsWeeklyBossUnlocked()) return WeeklyBossEntryFailure::LockedByProgress;
    if (WeeklyBossProgress::HasActiveRun()) return WeeklyBossEntryFailure::RunAlreadyActive;
    if (!now) return WeeklyBossEntryFailure::ServerTimeUnavailable;
    return WeeklyBossEntryFailure::None;
}

WeeklyBossEntryFailure SweepFailure(WeeklyBossTowerDay day, int floor, const std::optional<ServerNow>& now) {
    if (const WeeklyBossEntryFailure failure = CommonFailure(now); failure != WeeklyBossEntryFailure::None)
        return failure;
    if (day != now->today) return WeeklyBossEntryFailure::InactiveDay;
    if (WeeklyBossProgress::RemainingEntries(day) < 1) return WeeklyBossEntryFailure::NoRemainingEntry;
    // Only floors below the current one can be swept: at current floor 5 that means 1 to 4. As the
    // current floor never exceeds the highest playable one, that top floor cannot be swept.
    if (floor <= 0 || floor >= WeeklyBossProgress::CurrentFloor(day) || !WeeklyBossDataCatalog::IsPlayableFloor(floor))
        return WeeklyBossEntryFailure::InvalidFloor;
    return WeeklyBossEntryFailure::None;
}

}  // namespace

std::string WeeklyBossProgress::FloorKey(WeeklyBossTowerDay day) { return DayKey(FloorPrefix, day); }
std::string WeeklyBossProgress::FirstClearKey(WeeklyBossTowerDay day) { return DayKey(FirstClearPrefix, day); }
std::string WeeklyBossProgress::WeaponKey(WeeklyBossTowerDay day) { return DayKey(WeaponPrefix, day); }
std::string WeeklyBossProgress::EntryKey(WeeklyBossTowerDay day) { return DayKey(EntryPrefix, day); }

void WeeklyBossProgress::Initialize() {
    State& s = S();
    // Subscribes only once however often this runs; a second subscription would validate the
    // weapons twice per change.
    if (!s.weaponsSubscription)
        s.weaponsSubscription = Weapons::Changed().Add(&WeeklyBossProgress::ValidateSelectedWeapons);
}

int WeeklyBossProgress::CurrentFloor(WeeklyBossTowerDay day) {
    Initialize();
    const int stored = Stored(ProcessPlayerData().ContentClears, FloorKey(day)).value_or(1);
    // A day without a record starts on floor 1, and a stored floor above the catalogue's range is
    // pulled down for reading only: 14 with a maximum of 10 reads as 10.
    return std::min(std::max(stored, 1), WeeklyBossDataCatalog::MaxPlayableFloor());
}

int WeeklyBossProgress::HighestFirstClearedFloor(WeeklyBossTowerDay day) {
    Initialize();
    return std::max(Stored(ProcessPlayerData().ContentClears, FirstClearKey(day)).value_or(0), 0);
}

int WeeklyBossProgress::UsedEntries(WeeklyBossTowerDay day) {
    Initialize();
    // The refresh must come before the read, so that the count reflects any daily reset it makes.
    ContentEntryService::RefreshDailyState();
    return std::max(Stored(ProcessPlayerData().ContentEntryCountsDaily, EntryKey(day)).value_or(0), 0);
}

int WeeklyBossProgress::RemainingEntries(WeeklyBossTowerDay day) {
    // Stays at 0 when more entries are stored as used than the limit allows.
    return std::max(0, WeeklyBossRules::DailyEntryLimit - UsedEntries(day));
}

bool WeeklyBossProgress::IsFloorUnlocked(WeeklyBossTowerDay day, int floor) {
    return floor > 0 && floor <= CurrentFloor(day) && WeeklyBossDataCatalog::IsPlayableFloor(floor);
}

bool WeeklyBossProgress::CanMoveToPreviousFloor(WeeklyBossTowerDay day, int floor) {
    return floor > 1 && IsFloorUnlocked(day, floor - 1);
}

bool WeeklyBossProgress::CanMoveToNextFloor(WeeklyBossTowerDay day, int floor) {
    // At current floor 5, floor 4 can move on to 5 but floor 5 cannot move on, even if the
    // catalogue holds more.
    return floor < CurrentFloor(day) && IsFloorUnlocked(day, floor + 1);
}

bool WeeklyBossProgress::CanSweep(WeeklyBossTowerDay day, int floor) {
    Initialize();
    // Runs the same checks as TrySweep, which repeats them since the answer may have changed by
    // then. Without server time this also requests a clock synchronisation.
    return SweepFailure(day, floor, TryGetServerNow()) == WeeklyBossEntryFailure::None;
}

bool WeeklyBossProgress::HasAnyClear() {
    return std::ranges::any_of(AllDays, [](WeeklyBossTowerDay day) { return HighestFirstClearedFloor(day) > 0; });
}

WeeklyBossProgressState WeeklyBossProgress::StateFor(WeeklyBossTowerDay day, bool serverTimeReady) {
    WeeklyBossProgressState state;
    state.Day = day;
    state.MaxFloor = WeeklyBossDataCatalog::MaxPlayableFloor();
    // When the caller passes false, the clock is not asked at all. Passing true is not enough by
    // itself: the time must also be available now, or both fields keep their defaults.
    if (serverTimeReady) {
        if (const std::optional<ServerNow> now = TryGetServerNow()) {
            state.ServerTimeReady = true;
            state.ActiveDay = day == now->today;
        }
    }
    WeaponInstance weapon;
    // This read can write: a selection whose weapon is gone is removed, saved and announced. A
    // Changed handler that calls StateFor may thus be entered again, but the key is gone by then,
    // so it does not repeat.
    const bool selected = TryGetSelectedWeapon(day, weapon);
    state.Floor = CurrentFloor(day);
    state.UsedEntries = UsedEntries(day);
    state.Unlocked = Unlocks::IsWeeklyBossUnlocked();
    state.RunActive = HasActiveRun();
    state.SelectedWeaponId = selected ? weapon.Id : 0;
    return state;
}

bool WeeklyBossProgress::TryGetState(WeeklyBossProgressState& state) {
    Initialize();
    ContentEntryService::RefreshDailyState();
    if (const std::optional<ServerNow> now = TryGetServerNow()) {
        state = StateFor(now->today, true);
        return true;
    }
    // Without server time no day is known, so floor 1 stands in and the entry count and weapon
    // keep their defaults. False tells the caller that this is a placeholder.
    state = WeeklyBossProgressState{.Floor = 1,
                                    .MaxFloor = WeeklyBossDataCatalog::MaxPlayableFloor(),
                                    .Unlocked = Unlocks::IsWeeklyBossUnlocked(),
                                    .RunActive = HasActiveRun()};
    return false;
}

bool WeeklyBossProgress::TryGetSecondsUntilReset(std::int64_t& seconds) {
    seconds = 0;
    const std::optional<ServerNow> now = TryGetServerNow();
    if (!now) return false;
    seconds = halvicorn::DailyPeriod(WeeklyBossRules::ResetHourUtc).SecondsUntilNext(now->utc);
    return true;
}

WeeklyBossEntryToken WeeklyBossProgress::EntryToken(WeeklyBossTowerDay day) { return WeeklyBossRules::EntryToken(day); }

bool WeeklyBossProgress::TryGetSelectedWeapon(WeeklyBossTowerDay day, WeaponInstance& weapon) {
    Initialize();
    const std::int32_t id = StoredWeaponId(day);
    if (id <= 0) return false;
    if (const std::optional<WeaponInstance> owned = Weapons::TryGetOwned(id)) {
        weapon = *owned;
        return true;
    }
    // The weapon is no longer owned. The stale selection is dropped only while changes are
    // allowed; otherwise it stays stored and the call still reports no weapon. The output weapon
    // is left untouched on every false return.
    if (AccountRuntimeGate::MutationAllowed()) {
        ProcessPlayerData().ContentClears.Remove(WeaponKey(day));
        SaveAndAnnounce();
    }
    return false;
}

bool WeeklyBossProgress::SelectWeapon(WeeklyBossTowerDay day, std::int32_t weaponId) {
    Initialize();
    // The day need not be today's, so a weapon can be chosen ahead for any tower day, and no
    // server time is needed.
    if (!AccountRuntimeGate::MutationAllowed() || !Weapons::TryGetOwned(weaponId)) return false;
    ProcessPlayerData().ContentClears.Set(WeaponKey(day), weaponId);
    SaveAndAnnounce();
    return true;
}

bool WeeklyBossProgress::ClearSelectedWeapon(WeeklyBossTowerDay day) {
    Initialize();
    // The gate is tested first, so nothing is removed while changes are blocked. Clearing an empty
    // selection returns false without saving or raising Changed.
    if (!AccountRuntimeGate::MutationAllowed() || !ProcessPlayerData().ContentClears.Remove(WeaponKey(day)))
        return false;
    SaveAndAnnounce();
    return true;
}

void WeeklyBossProgress::ValidateSelectedWeapons() {
    Initialize();
    bool removed = false;
    for (const WeeklyBossTowerDay day : AllDays) {
        // Remove stands to the left of the || so that it runs for every stale day; the other way
        // round, the first removal would short-circuit the rest.
        if (IsStale(day)) removed = ProcessPlayerData().ContentClears.Remove(WeaponKey(day)) || removed;
    }
    if (removed) halvicorn::Save::SaveAll();
    // Raised even when nothing was removed, because this handles a change in the owned weapons,
    // which listeners may show.
    ChangedEvent().Raise();
}

const WeeklyBossRun& WeeklyBossProgress::ActiveRun() { return S().activeRun; }

bool WeeklyBossProgress::HasActiveRun() { return S().activeRun.IsValid(); }

const WeeklyBossSettlementResult& WeeklyBossProgress::LastResult() { return S().lastResult; }

bool WeeklyBossProgress::TryBegin(WeeklyBossRun& run, WeeklyBossEntryFailure& failure) {
    Initialize();
    run = {};
    const std::optional<ServerNow> now = TryGetServerNow();
    failure = CommonFailure(now);
    if (failure != WeeklyBossEntryFailure::None) return false;
    // A battle is always for today's tower; the caller cannot choose another day.
    const WeeklyBossTowerDay day = now->today;
    if (RemainingEntries(day) < 1) {
        failure = WeeklyBossEntryFailure::NoRemainingEntry;
        return false;
    }
    WeaponInstance weapon;
    // Checked after the entries, so a player with neither an entry nor a weapon is told about the
    // entry.
    if (!TryGetSelectedWeapon(day, weapon)) {
        failure = WeeklyBossEntryFailure::NoSelectedWeapon;
        return false;
    }
    const int floor = CurrentFloor(day);
    if (!WeeklyBossDataCatalog::IsPlayableFloor(floor)) {
        failure = WeeklyBossEntryFailure::InvalidFloor;
        return false;
    }

    // Everything that can refuse the run lies above, so a refused attempt neither moves the
    // sequence on nor costs an entry.
    std::string id = NextRunId(day, floor, now->unixSeconds);
    // The entry is spent when the battle starts, whatever its outcome.
    SpendEntry(day);
    State& s = S();
    s.activeRun = WeeklyBossRun(std::move(id), day, floor, weapon.Id, now->unixSeconds);
    // The previous settlement is cleared so that LastResult does not pass for the outcome of the
    // new run.
    s.lastResult = {};
    // Copied before the announcement, since a Changed handler could settle or clear the active
    // run.
    run = s.activeRun;
    SaveAndAnnounce();
    return true;
}

bool WeeklyBossProgress::TryBegin(WeeklyBossRun& run) {
    WeeklyBossEntryFailure failure{};
    return TryBegin(run, failure);
}

WeeklyBossSettlementResult WeeklyBossProgress::Complete(float damageRatio) {
    return Settle(WeeklyBossBattleState::Cleared, damageRatio);
}

WeeklyBossSettlementResult WeeklyBossProgress::Fail(float damageRatio) {
    return Settle(WeeklyBossBattleState::TimedOut, damageRatio);
}

WeeklyBossSettlementResult WeeklyBossProgress::Settle(WeeklyBossBattleState battleState, float damageRatio) {
    Initialize();
    // Returns an empty result and leaves the run active when changes are blocked, so it can still
    // be settled later. A second call after a settlement also ends here and grants nothing.
    if (!HasActiveRun() || !AccountRuntimeGate::MutationAllowed()) return {};
    State& s = S();
    const WeeklyBossTowerDay day = s.activeRun.Day();
    const int floor = s.activeRun.Floor();
    const int maxFloor = WeeklyBossDataCatalog::MaxPlayableFloor();
    const bool cleared = battleState == WeeklyBossBattleState::Cleared;
    // Must be read before the first-clear record is written below, or no clear would count as a
    // first one. The rewards are resolved before any change too, so an error there leaves the run
    // active and the progress as it was.
    const bool firstClear = cleared && floor > HighestFirstClearedFloor(day);
    std::vector<WeeklyBossCurrencyReward> rewards =
        WeeklyBossDataCatalog::ResolveReward(day, floor, cleared, firstClear, damageRatio);

    // Without a clear the day stays on its current floor, and this is the floor reported.
    int next = CurrentFloor(day);
    bool floorCapped = false;
    if (cleared) {
        PlayerData& data = ProcessPlayerData();
        if (firstClear) data.ContentClears.Set(FirstClearKey(day), floor);
        // Counts from the run's own floor: with a maximum of 10, clearing 3 leads to 4, while
        // clearing 10 stays on 10 and is reported as capped.
        next = FloorAfterClear(floor, maxFloor);
        data.ContentClears.Set(FloorKey(day), next);
        floorCapped = floor >= maxFloor;
    }
    // Reached after a timeout as well, with whatever the catalogue resolved for a battle not
    // cleared.
    WeeklyBossDataCatalog::Grant(rewards, BattleRewardSource);

    // The exchange empties the active run before anything is announced, so handlers see no run in
    // play and may begin a new one.
    return Announce(WeeklyBossSettlementResult(std::exchange(s.activeRun, {}), battleState, damageRatio, firstClear,
                                               floorCapped, next, WeeklyBossRewardBundle(std::move(rewards))));
}

WeeklyBossSettlementResult WeeklyBossProgress::Abandon() {
    Initialize();
    if (!HasActiveRun()) return {};
    State& s = S();
    // Read before the exchange below empties the run and with it the day. Abandoning grants
    // nothing, leaves the floor as it is and does not return the entry.
    const int floor = CurrentFloor(s.activeRun.Day());
    return Announce(WeeklyBossSettlementResult(std::exchange(s.activeRun, {}), WeeklyBossBattleState::Abandoned, 0,
                                               false, false, floor, {}));
}

bool WeeklyBossProgress::TrySweep(WeeklyBossTowerDay day, int floor, WeeklyBossSettlementResult& result,
                                  WeeklyBossEntryFailure& failure) {
    Initialize();
    result = {};
    const std::optional<ServerNow> now = TryGetServerNow();
    failure = SweepFailure(day, floor, now);
    if (failure != WeeklyBossEntryFailure::None) return false;

    // The plain clear reward, read before anything changes since a design-data error passes through.
    std::vector<WeeklyBossCurrencyReward> rewards = WeeklyBossDataCatalog::ResolveReward(day, floor, true, false, 1);
    // Entry and reward are both changed in memory before Announce saves, so one save covers them.
    SpendEntry(day);
    WeeklyBossDataCatalog::Grant(rewards, SweepRewardSource);
    // The run only describes the sweep in its result and never becomes the active one. It has
    // weapon id 0 and shares the sequence with battles, the prefix marking its kind.
    WeeklyBossRun run("sweep:" + NextRunId(day, floor, now->unixSeconds), day, floor, 0, now->unixSeconds);
    // A sweep moves neither the floor nor the first-clear record, but it does replace LastResult
    // and raises Settled like a battle.
    result = Announce(WeeklyBossSettlementResult(std::move(run), WeeklyBossBattleState::Cleared, 1, false, false,
                                                 CurrentFloor(day), WeeklyBossRewardBundle(std::move(rewards))));
    return true;
}

// Builds the result a clear would give without spending an entry, granting rewards, saving or
// announcing. An unplayable floor gives an empty result. The id has no sequence, so repeated
// previews of one floor share it.
WeeklyBossSettlementResult WeeklyBossProgress::PreviewClear(WeeklyBossTowerDay day, int floor, float damageRatio) {
    if (!WeeklyBossDataCatalog::IsPlayableFloor(floor)) return {};
    const int maxFloor = WeeklyBossDataCatalog::MaxPlayableFloor();
    const bool firstClear = HighestFirstClearedFloor(day) < floor;
    WeeklyBossRun run("debug-preview:" + std::to_string(static_cast<int>(day)) + ":" + std::to_string(floor), day,
                      floor, 0, 0);
    return WeeklyBossSettlementResult(
        std::move(run), WeeklyBossBattleState::Cleared, damageRatio, firstClear, floor >= maxFloor,
        FloorAfterClear(floor, maxFloor),
        WeeklyBossRewardBundle(WeeklyBossDataCatalog::ResolveReward(day, floor, true, firstClear, damageRatio)));
}

WeeklyBossSettlementResult WeeklyBossProgress::PreviewClear(WeeklyBossTowerDay day, float damageRatio) {
    return PreviewClear(day, CurrentFloor(day), damageRatio);
}

void WeeklyBossProgress::RefreshDailyState() {
    Initialize();
    ContentEntryService::RefreshDailyState();
    ChangedEvent().Raise();
}

void WeeklyBossProgress::ClearRuntimeState() {
    Initialize();
    // Drops the run without settling it: no reward, no Settled event, and the entry stays spent.
    // The run sequence and the weapon subscription are kept.
    S().activeRun = {};
    S().lastResult = {};
    ChangedEvent().Raise();
}

engine::Event<>& WeeklyBossProgress::Changed() {
    Initialize();
    return ChangedEvent();
}

engine::Event<const WeeklyBossSettlementResult&>& WeeklyBossProgress::Settled() {
    Initialize();
    return SettledEvent();
}

void WeeklyBossProgress::ResetStatics() {
    // Must come before the state is replaced, which would lose the subscription's id; the old
    // handler would then stay connected and the next Initialize would add a second one.
    if (const auto subscription = S().weaponsSubscription) Weapons::Changed().Remove(*subscription);
    S() = State{};
    ChangedEvent().Clear();
    SettledEvent().Clear();
}

ENGINE_REGISTER_STATICS(Game, &WeeklyBossProgress::ResetStatics);

}  // namespace quorbit
