/*
 * Checks what weekly boss progress reports and stores around a battle: floors, daily entries,
 * weapon selections, the state tied to server time, and clear previews. Many tests write raw
 * values into the player data, under a key made of a prefix and the day number, and read them back
 * through Progress, which brings them into range. Selections go the other way, through Progress
 * into the data, and are refused while the account gate is held. Where announcements matter, the
 * fixture's change counter is read before a step and compared afterwards, since the preparation
 * may raise it too.
 */
#include "game/modes/weeklyboss/WeeklyBossProgressTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/save/AccountRuntimeGate.h"

namespace quorbit {
namespace {

using enum WeeklyBossTowerDay;
using testing_support::WeeklyBossProgressTest;

TEST_F(WeeklyBossProgressTest, ATowerWithNothingStoredStandsOnFloorOneWithThreeEntries) {
    EXPECT_EQ(Progress::CurrentFloor(Monday), 1);
    EXPECT_EQ(Progress::HighestFirstClearedFloor(Monday), 0);
    EXPECT_EQ(Progress::RemainingEntries(Monday), 3);
    WeaponInstance weapon;
    EXPECT_FALSE(Progress::TryGetSelectedWeapon(Monday, weapon));
    EXPECT_FALSE(Progress::HasAnyClear());

    // Monday is not the clock's day and has no weapon selected, so CanEnter is false even with
    // three entries left, server time ready and the mode unlocked.
    const WeeklyBossProgressState state = Progress::StateFor(Monday, true);
    EXPECT_EQ(state.Day, Monday);
    EXPECT_EQ(state.Floor, 1);
    EXPECT_EQ(state.MaxFloor, Floors);
    EXPECT_EQ(state.RemainingEntries(), 3);
    EXPECT_TRUE(state.ServerTimeReady);
    EXPECT_FALSE(state.ActiveDay);
    EXPECT_TRUE(state.Unlocked);
    EXPECT_FALSE(state.HasSelectedWeapon());
    EXPECT_EQ(state.EntryToken(), WeeklyBossEntryToken::Battery1);
    EXPECT_FALSE(state.CanEnter());
}

TEST_F(WeeklyBossProgressTest, StoredValuesOutOfRangeReadAsTheNearestValidOne) {
    struct Case {
        const char* key;
        std::int32_t stored;
        // Floor, first clear and remaining entries are read through the same signature, so a case
        // can name its reader beside the stored value.
        int (*read)(WeeklyBossTowerDay);
        int expected;
    };
    // A stored floor of 9 reads as 5 and one of −4 as 1. Entries are stored as used but read as
    // remaining, so −2 reads as 3 left and 7 as 0 left.
    for (const Case& c : {
             Case{"WeeklyBoss.Floor.", 0, &Progress::CurrentFloor, 1},
             Case{"WeeklyBoss.Floor.", -4, &Progress::CurrentFloor, 1},
             Case{"WeeklyBoss.Floor.", 3, &Progress::CurrentFloor, 3},
             Case{"WeeklyBoss.Floor.", 9, &Progress::CurrentFloor, Floors},
             Case{"WeeklyBoss.FirstClear.", -1, &Progress::HighestFirstClearedFloor, 0},
             Case{"WeeklyBoss.FirstClear.", 4, &Progress::HighestFirstClearedFloor, 4},
             Case{"WeeklyBoss.Entry.", -2, &Progress::RemainingEntries, 3},
             Case{"WeeklyBoss.Entry.", 3, &Progress::RemainingEntries, 0},
             Case{"WeeklyBoss.Entry.", 7, &Progress::RemainingEntries, 0},
         }) {
        SCOPED_TRACE(std::string(c.key) + std::to_string(c.stored));
        // A pending daily reset is carried out first; if it came with the read instead, it could
        // remove the count stored below.
        Progress::RefreshDailyState();
        auto& map =
            std::string_view(c.key) == Progress::EntryPrefix ? Data().ContentEntryCountsDaily : Data().ContentClears;
        // The 2 is Tuesday's number, the day the reader is asked for.
        map.Set(std::string(c.key) + "2", c.stored);
        EXPECT_EQ(c.read(Tuesday), c.expected);
    }
}

TEST_F(WeeklyBossProgressTest, TodaysTowerCanBeEnteredUntilItsEntriesAreUsed) {
    EXPECT_TRUE(Progress::StateFor(Today, true).CanEnter());
    EXPECT_EQ(Progress::StateFor(Today, true).SelectedWeaponId, weaponId_);
    // Without server time no day counts as active, so ActiveDay is false although today's own
    // tower is asked for.
    const WeeklyBossProgressState untimed = Progress::StateFor(Today, false);
    EXPECT_FALSE(untimed.ServerTimeReady || untimed.ActiveDay || untimed.CanEnter());

    UseEntries(Today, 3);
    const WeeklyBossProgressState used = Progress::StateFor(Today, true);
    EXPECT_EQ(used.RemainingEntries(), 0);
    EXPECT_FALSE(used.CanEnter());
}

TEST_F(WeeklyBossProgressTest, TheDailyResetRestoresThreeEntriesAndKeepsTheTowers) {
    UseEntries(Today, 3);
    StoreClears("WeeklyBoss.Floor.", Today, 3);
    StoreClears("WeeklyBoss.FirstClear.", Today, 2);
    ASSERT_EQ(Progress::RemainingEntries(Today), 0);

    Frame(3 * 3600);  // Friday, 01:00 UTC
    const int changedBefore = changed_;
    // The counter was read after the time had moved, so the one change it shows comes from this
    // call. The stored count is removed rather than set to zero, and a missing count reads as
    // three entries left.
    Progress::RefreshDailyState();
    EXPECT_EQ(changed_, changedBefore + 1);
    EXPECT_FALSE(Data().ContentEntryCountsDaily.ContainsKey(Progress::EntryKey(Today)));
    EXPECT_EQ(Progress::RemainingEntries(Today), 3);
    EXPECT_EQ(Progress::CurrentFloor(Today), 3);
    EXPECT_EQ(Progress::HighestFirstClearedFloor(Today), 2);
    WeaponInstance weapon;
    EXPECT_TRUE(Progress::TryGetSelectedWeapon(Today, weapon));
    WeeklyBossProgressState state;
    ASSERT_TRUE(Progress::TryGetState(state));
    EXPECT_EQ(state.Day, Friday);
    EXPECT_TRUE(state.ActiveDay);
}

TEST_F(WeeklyBossProgressTest, WithoutServerTimeTheStateAndTheResetWaitForASynchronisation) {
    ServerClock::ResetStatics();
    WeeklyBossProgressState state;
    // A left-over value, to show that a refused call still writes the state: it comes back with
    // day 0, floor 1 and no entries used, while the top floor is still the real one.
    state.UsedEntries = 2;
    EXPECT_FALSE(Progress::TryGetState(state));
    EXPECT_EQ(static_cast<int>(state.Day), 0);
    EXPECT_EQ(state.Floor, 1);
    EXPECT_EQ(state.MaxFloor, Floors);
    EXPECT_TRUE(state.Unlocked);
    EXPECT_EQ(state.UsedEntries, 0);
    EXPECT_EQ(state.SelectedWeaponId, 0);
    EXPECT_FALSE(state.ServerTimeReady || state.ActiveDay || state.RunActive);
    std::int64_t seconds = 5;
    EXPECT_FALSE(Progress::TryGetSecondsUntilReset(seconds));
    EXPECT_EQ(seconds, 0);

    // The test makes no request of its own, so this succeeds only if the reset or the reads above
    // set a synchronisation going.
    ASSERT_TRUE(engine::FrameLoop().RunUntil([] { return ServerClock::IsSynchronized(); }, 10));
    ASSERT_TRUE(Progress::TryGetState(state));
    EXPECT_EQ(state.Day, Today);
    EXPECT_TRUE(state.CanEnter());
    EXPECT_TRUE(Progress::TryGetSecondsUntilReset(seconds));
    // The daily entries reset at midnight UTC, two hours after the fixture's 22:00.
    EXPECT_EQ(seconds, 2 * 3600);
}

// Moving back needs a floor above 1, and moving on needs one below the current 3. The floor asked
// about need not be open itself, so 0 can still go on and 4 can still go back into the range.
TEST_F(WeeklyBossProgressTest, OnlyFloorsUpToTheCurrentOneAreOpenToMoveBetween) {
    StoreClears("WeeklyBoss.Floor.", Today, 3);
    struct Case {
        int floor;
        bool unlocked, previous, next;
    };
    for (const Case& c : {
             Case{0, false, false, true},
             Case{1, true, false, true},
             Case{2, true, true, true},
             Case{3, true, true, false},
             Case{4, false, true, false},
         }) {
        SCOPED_TRACE(c.floor);
        EXPECT_EQ(Progress::IsFloorUnlocked(Today, c.floor), c.unlocked);
        EXPECT_EQ(Progress::CanMoveToPreviousFloor(Today, c.floor), c.previous);
        EXPECT_EQ(Progress::CanMoveToNextFloor(Today, c.floor), c.next);
    }
}

TEST_F(WeeklyBossProgressTest, ASelectionNeedsAnOwnedWeaponAndAnOpenGate) {
    const int changedBefore = changed_;
    EXPECT_FALSE(Progress::SelectWeapon(Monday, weaponId_ + 100));
    EXPECT_FALSE(Progress::ClearSelectedWeapon(Monday));
    {
        AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
        // The weapon is owned and today has a selection, so both calls would succeed with the gate
        // open; their refusal comes from the gate alone.
        EXPECT_FALSE(Progress::SelectWeapon(Monday, weaponId_));
        EXPECT_FALSE(Progress::ClearSelectedWeapon(Today));
    }
    EXPECT_EQ(changed_, changedBefore);
    EXPECT_FALSE(Data().ContentClears.ContainsKey(Progress::WeaponKey(Monday)));

    EXPECT_TRUE(Progress::SelectWeapon(Monday, weaponId_));
    EXPECT_EQ(Data().ContentClears[Progress::WeaponKey(Monday)], weaponId_);
    EXPECT_TRUE(Progress::ClearSelectedWeapon(Today));
    EXPECT_FALSE(Data().ContentClears.ContainsKey(Progress::WeaponKey(Today)));
    // One announcement belongs to the selection and one to the clearing; the four refused calls
    // before them added none.
    EXPECT_EQ(changed_, changedBefore + 2);
}

// The same weapon is selected for Thursday and Monday, so the merge has to clear both days' keys
// and not just today's.
TEST_F(WeeklyBossProgressTest, MergingTheSelectedWeaponAwayDropsTheSelectionAndTheBattle) {
    ASSERT_TRUE(Progress::SelectWeapon(Monday, weaponId_));
    const std::int32_t other = GrantWeapon();
    const int changedBefore = changed_;
    ASSERT_TRUE(Weapons::Merge(weaponId_, other));
    // The comparison leaves the number of announcements open; at least one must be made.
    EXPECT_GT(changed_, changedBefore);
    EXPECT_FALSE(Data().ContentClears.ContainsKey(Progress::WeaponKey(Today)));
    EXPECT_FALSE(Data().ContentClears.ContainsKey(Progress::WeaponKey(Monday)));

    WeeklyBossRun run;
    WeeklyBossEntryFailure failure{};
    // With the selection gone the begin is refused before an entry is spent, so three remain.
    EXPECT_FALSE(Progress::TryBegin(run, failure));
    EXPECT_EQ(failure, WeeklyBossEntryFailure::NoSelectedWeapon);
    EXPECT_EQ(Progress::RemainingEntries(Today), 3);
}

TEST_F(WeeklyBossProgressTest, AStaleSelectionStaysWhileLockedUnlessTheWeaponsChange) {
    // No owned weapon has the id 999. While the gate is held, a read reports no weapon but leaves
    // the stale key where it is.
    StoreClears("WeeklyBoss.Weapon.", Tuesday, 999);
    AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
    WeaponInstance weapon;
    EXPECT_FALSE(Progress::TryGetSelectedWeapon(Tuesday, weapon));
    EXPECT_EQ(Progress::StateFor(Tuesday, true).SelectedWeaponId, 0);
    EXPECT_TRUE(Data().ContentClears.ContainsKey(Progress::WeaponKey(Tuesday)));

    const int changedBefore = changed_;
    // This call works despite the held gate: it drops Tuesday's key and keeps today's, whose
    // weapon is still owned.
    Progress::ValidateSelectedWeapons();
    EXPECT_FALSE(Data().ContentClears.ContainsKey(Progress::WeaponKey(Tuesday)));
    EXPECT_TRUE(Progress::TryGetSelectedWeapon(Today, weapon));
    EXPECT_EQ(weapon.Id, weaponId_);
    Progress::ValidateSelectedWeapons();  // nothing left to drop, still announced
    EXPECT_EQ(changed_, changedBefore + 2);
}

TEST_F(WeeklyBossProgressTest, APreviewShowsWhatAClearWouldGiveAndChangesNothing) {
    StoreClears("WeeklyBoss.FirstClear.", Today, 2);
    const int changedBefore = changed_;
    struct Case {
        int floor;
        float ratio;
        const char* id;
        bool firstClear, capped;
        int next, reward;
    };
    // First clears stand at 2, so floor 2 pays 12 alone, floor 3 pays 14 + 28 = 42, and floor 5
    // pays 18 + 36 = 54 with the next floor held at 5. The tower itself is still on floor 1, so a
    // floor need not be open to be previewed.
    for (const Case& c : {
             Case{2, 0.5f, "debug-preview:4:2", false, false, 3, 12},
             Case{3, 1.5f, "debug-preview:4:3", true, false, 4, 14 + 28},
             Case{Floors, 0, "debug-preview:4:5", true, true, Floors, 18 + 36},
         }) {
        SCOPED_TRACE(c.floor);
        const WeeklyBossSettlementResult preview = Progress::PreviewClear(Today, c.floor, c.ratio);
        EXPECT_EQ(preview.Run().Id(), c.id);
        EXPECT_EQ(preview.Run().Floor(), c.floor);
        EXPECT_TRUE(preview.Cleared());
        // A ratio of 0 is kept and the preview still counts as cleared; 1.5 is held at 1.
        EXPECT_EQ(preview.DamageRatio(), std::min(c.ratio, 1.0f));
        EXPECT_EQ(preview.FirstClear(), c.firstClear);
        EXPECT_EQ(preview.FloorCapped(), c.capped);
        EXPECT_EQ(preview.NextFloor(), c.next);
        EXPECT_EQ(preview.Reward(), WeeklyBossCurrencyReward(LaboratoryCurrencyType::PurpleCore, c.reward));
    }
    // Without a floor argument the tower's current floor is used, which is 1 here; the floors just
    // outside the table, 0 and 6, give an empty result.
    EXPECT_EQ(Progress::PreviewClear(Today, 1.0f).Run().Floor(), 1);
    for (const int floor : {0, Floors + 1}) EXPECT_FALSE(Progress::PreviewClear(Today, floor, 1).Run().IsValid());

    EXPECT_EQ(changed_, changedBefore);
    EXPECT_TRUE(settled_.empty());
    EXPECT_EQ(Purple(), 0);
    EXPECT_EQ(Progress::CurrentFloor(Today), 1);
    EXPECT_EQ(Progress::HighestFirstClearedFloor(Today), 2);
}

}  // namespace
}  // namespace quorbit
