/*
 * Takes battles and sweeps from begin to settlement on the fixture's player data and local server
 * clock. A begin spends an entry and makes a run active; Complete, Fail or Abandon then ends it
 * and returns a result, with the currency paid on a clear or a time-out. A sweep spends an entry
 * and pays in one call, without an active run. The parameterised test covers refused begins, and
 * the others follow rewards, floors and entry counts from step to step. Progress is reached
 * through static calls and holds one run at a time, so a run must end before the next begin can
 * succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/save/AccountRuntimeGate.h"
#include "game/modes/weeklyboss/WeeklyBossProgressTest.h"

namespace quorbit {
namespace {

using enum WeeklyBossTowerDay;
using enum WeeklyBossEntryFailure;
using testing_support::WeeklyBossProgressTest;

// EXPECT is used because an ASSERT cannot leave a function that returns a value; without a known
// time the test is marked failed but goes on.
std::int64_t ServerSeconds() {
    std::int64_t seconds = 0;
    EXPECT_TRUE(ServerClock::TryGetUnixSeconds(seconds));
    return seconds;
}

std::string SecondsText() { return std::to_string(ServerSeconds()); }

// The checks of a battle's start in the order they are made.
constexpr WeeklyBossEntryFailure BeginChecks[] = {AccountLocked,         LockedByProgress, RunAlreadyActive,
                                                  ServerTimeUnavailable, NoRemainingEntry, NoSelectedWeapon,
                                                  InvalidFloor};

// Every check from the one named on fails; the named one decides.
class WeeklyBossBeginOrderTest : public WeeklyBossProgressTest,
                                 public testing::WithParamInterface<WeeklyBossEntryFailure> {
protected:
    // With NoRemainingEntry as the parameter, at position 4, that check and the two after it fail
    // while the four before it pass.
    bool Fails(WeeklyBossEntryFailure check) const { return Position(check) >= Position(GetParam()); }

private:
    // A value that is not in the list would get the position just past its end, 7, and so count as
    // failing.
    static std::ptrdiff_t Position(WeeklyBossEntryFailure check) {
        return std::ranges::find(BeginChecks, check) - std::begin(BeginChecks);
    }
};

// The order of the set-up steps matters, because some need what a later one takes away: Begin
// needs a wholly valid state, and clearing the weapon is refused once the account gate is held.
TEST_P(WeeklyBossBeginOrderTest, TheFirstFailingCheckNamesTheFailureAndNothingChanges) {
    if (Fails(RunAlreadyActive)) Begin();
    if (Fails(InvalidFloor)) SetTables("Floor,Monster_Hp\n1,#\n", DefaultRewards());
    if (Fails(NoSelectedWeapon)) {
        ASSERT_TRUE(Progress::ClearSelectedWeapon(Today));
    }
    // UseEntries runs the daily refresh before it writes the count, so it comes while the clock
    // still knows the time. Its 3 replaces the 1 that Begin may have stored.
    if (Fails(NoRemainingEntry)) UseEntries(Today, 3);
    if (Fails(ServerTimeUnavailable)) ServerClock::ResetStatics();
    if (Fails(LockedByProgress)) {
        // The stage is lowered and the stored permanent unlock removed as well, so that neither
        // can keep the mode open.
        Data().Stage.SetValue(1);
        Data().PermanentUnlocks.Remove(Unlocks::FeatureKey("WeeklyBoss"));
    }
    // The optional holds the gate to the end of the test when this check has to fail, and leaves
    // it open otherwise.
    std::optional<AccountRuntimeGate::Releaser> hold;
    if (Fails(AccountLocked)) hold.emplace(AccountRuntimeGate::Acquire("account_transition"));
    const WeeklyBossRun active = Progress::ActiveRun();
    const bool entryStored = Data().ContentEntryCountsDaily.ContainsKey(Progress::EntryKey(Today));
    const int changedBefore = changed_;

    // Filled with other values so that the comparison below shows a refused begin emptying the run
    // it was given.
    WeeklyBossRun run("left over", Monday, 2, 3, 4);
    WeeklyBossEntryFailure failure = None;
    EXPECT_FALSE(Progress::TryBegin(run, failure));
    EXPECT_EQ(failure, GetParam());
    EXPECT_EQ(run, WeeklyBossRun());
    EXPECT_EQ(Progress::ActiveRun(), active);
    EXPECT_EQ(Data().ContentEntryCountsDaily.ContainsKey(Progress::EntryKey(Today)), entryStored);
    if (entryStored) {
        EXPECT_EQ(Data().ContentEntryCountsDaily[Progress::EntryKey(Today)], Fails(NoRemainingEntry) ? 3 : 1);
    }
    EXPECT_EQ(changed_, changedBefore);
    // With this parameter TryBegin gets as far as the clock check. The test makes no request of
    // its own after the reset, so the wait succeeds only if the reset or the calls since then set
    // a synchronisation going.
    if (GetParam() == ServerTimeUnavailable) {
        EXPECT_TRUE(engine::FrameLoop().RunUntil([] { return ServerClock::IsSynchronized(); }, 10));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, WeeklyBossBeginOrderTest, testing::ValuesIn(BeginChecks));

// An id joins the day number, floor, start second and sequence number, with a prefix for sweeps.
// The sequence goes on after an abandoned run, so two runs begun in the same second still get
// different ids.
TEST_F(WeeklyBossProgressTest, RunIdsNameTheDayFloorStartAndOneSequenceForBattlesAndSweeps) {
    const WeeklyBossRun first = Begin();
    EXPECT_EQ(first.Id(), "4:1:" + SecondsText() + ":1");
    EXPECT_EQ(first.Day(), Today);
    EXPECT_EQ(first.Floor(), 1);
    EXPECT_EQ(first.WeaponId(), weaponId_);
    EXPECT_EQ(first.StartedAtUtc(), ServerSeconds());
    EXPECT_EQ(Progress::ActiveRun(), first);
    EXPECT_TRUE(Progress::HasActiveRun());
    EXPECT_EQ(Progress::UsedEntries(Today), 1);
    Progress::Abandon();

    StoreClears("WeeklyBoss.Floor.", Today, 3);
    Frame(90);
    EXPECT_EQ(Begin().Id(), "4:3:" + SecondsText() + ":2");
    Progress::Abandon();

    WeeklyBossSettlementResult sweep;
    WeeklyBossEntryFailure failure{};
    // Two battles were begun above, so this sweep takes the day's third and last entry. Floor 1
    // may be swept because the tower now stands on floor 3.
    ASSERT_TRUE(Progress::TrySweep(Today, 1, sweep, failure));
    EXPECT_EQ(sweep.Run().Id(), "sweep:4:1:" + SecondsText() + ":3");
    EXPECT_EQ(sweep.Run().WeaponId(), 0);
    EXPECT_EQ(sweep.Run().StartedAtUtc(), ServerSeconds());
}

TEST_F(WeeklyBossProgressTest, AFirstClearPaysBothRewardsOnceAndMovesTheTowerUp) {
    const WeeklyBossRun run = Begin();
    // The fixture subscribes to Changed after making its own selection, so the count starts at 0.
    // The begin makes it 1 and the settlement 2, although a clear stores a floor, a first clear
    // and a currency amount.
    EXPECT_EQ(changed_, 1);
    EXPECT_FALSE(Progress::LastResult().Run().IsValid());

    const WeeklyBossSettlementResult result = Progress::Complete(0.4f);
    EXPECT_EQ(result.Run(), run);
    EXPECT_TRUE(result.Cleared());
    EXPECT_EQ(result.DamageRatio(), 0.4f);
    EXPECT_TRUE(result.FirstClear());
    EXPECT_FALSE(result.FloorCapped());
    EXPECT_EQ(result.NextFloor(), 2);
    // Floor 1 pays 10 for the clear and 20 for the first clear, joined into one reward, which the
    // log shows as a single earning of 30.
    EXPECT_EQ(result.Reward(), WeeklyBossCurrencyReward(LaboratoryCurrencyType::PurpleCore, 10 + 20));
    EXPECT_EQ(Data().ContentClears[Progress::FirstClearKey(Today)], 1);
    EXPECT_EQ(Data().ContentClears[Progress::FloorKey(Today)], 2);
    EXPECT_EQ(Progress::CurrentFloor(Today), 2);
    EXPECT_TRUE(Progress::HasAnyClear());
    EXPECT_FALSE(Progress::HasActiveRun());
    EXPECT_EQ(Progress::LastResult().Run(), run);
    ASSERT_EQ(settled_.size(), 1u);
    EXPECT_EQ(settled_[0].Run(), run);
    EXPECT_EQ(changed_, 2);

    // The arena reporting the break a second time pays nothing more.
    EXPECT_FALSE(Progress::Complete(1).Run().IsValid());
    EXPECT_FALSE(Progress::Abandon().Run().IsValid());
    EXPECT_EQ(Purple(), 30);
    EXPECT_EQ(earnings_, std::vector<std::string>{"weekly_boss 30"});
    EXPECT_EQ(settled_.size(), 1u);
    EXPECT_EQ(changed_, 2);
}

// The first-clear record starts one below the top floor, so the first pass pays 18 + 36 = 54 and
// raises it to 5; the second pass finds it there and pays 18.
TEST_F(WeeklyBossProgressTest, TheHighestFloorStaysCappedAndPaysItsFirstClearRewardOnce) {
    StoreClears("WeeklyBoss.Floor.", Today, Floors);
    StoreClears("WeeklyBoss.FirstClear.", Today, Floors - 1);
    struct Expected {
        bool firstClear;
        int reward;
    };
    for (const Expected& e : {Expected{true, 18 + 36}, Expected{false, 18}}) {
        SCOPED_TRACE(e.firstClear);
        EXPECT_EQ(Begin().Floor(), Floors);
        const WeeklyBossSettlementResult result = Progress::Complete(1);
        EXPECT_EQ(result.FirstClear(), e.firstClear);
        EXPECT_TRUE(result.FloorCapped());
        EXPECT_EQ(result.NextFloor(), Floors);
        EXPECT_EQ(result.Reward().Amount, e.reward);
    }
    EXPECT_EQ(Data().ContentClears[Progress::FloorKey(Today)], Floors);
    EXPECT_EQ(Progress::HighestFirstClearedFloor(Today), Floors);
}

TEST_F(WeeklyBossProgressTest, ATimeOutPaysTheFloorOfItsDamageShareAndKeepsTheFloor) {
    SynchronizeAt(MondayEvening);
    // Selections are kept per day and the fixture made one for Thursday, so Monday needs its own
    // before a battle can begin.
    ASSERT_TRUE(Progress::SelectWeapon(Monday, weaponId_));
    struct Case {
        float ratio;
        float kept;
        int paid;
    };
    // Floor 1 pays 10 for a clear: 0.375 of that is 3.75 and drops to 3, while 1.5 is held at 1
    // and pays 10 without the first-clear 20. A ratio of 0 earns nothing and leaves no line in the
    // log. The three runs together use up the day's entries.
    for (const Case& c : {Case{0.375f, 0.375f, 3}, Case{0, 0, 0}, Case{1.5f, 1, 10}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(Begin().Day(), Monday);
        const WeeklyBossSettlementResult result = Progress::Fail(c.ratio);
        EXPECT_EQ(result.BattleState(), WeeklyBossBattleState::TimedOut);
        EXPECT_EQ(result.DamageRatio(), c.kept);
        EXPECT_FALSE(result.FirstClear() || result.FloorCapped());
        EXPECT_EQ(result.NextFloor(), 1);
        EXPECT_EQ(result.Reward().Amount, c.paid);
    }
    EXPECT_EQ(earnings_, (std::vector<std::string>{"weekly_boss 3", "weekly_boss 10"}));
    EXPECT_EQ(Progress::CurrentFloor(Monday), 1);
    EXPECT_EQ(Progress::HighestFirstClearedFloor(Monday), 0);
    EXPECT_EQ(Progress::RemainingEntries(Monday), 0);
}

TEST_F(WeeklyBossProgressTest, ASettleWhileLockedKeepsTheRunUntilAbandonEndsItUnpaid) {
    const WeeklyBossRun run = Begin();
    {
        AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
        // While the gate is held, Complete returns an empty result, with next floor 0, and leaves
        // the run active instead of losing it.
        const WeeklyBossSettlementResult refused = Progress::Complete(1);
        EXPECT_FALSE(refused.Run().IsValid());
        EXPECT_EQ(refused.NextFloor(), 0);
        EXPECT_EQ(Progress::ActiveRun(), run);
        EXPECT_TRUE(settled_.empty());

        // Abandoning pays nothing and is let through despite the held gate. The entry is not given
        // back, so the battle begun after this block brings the count to 2.
        const WeeklyBossSettlementResult abandoned = Progress::Abandon();
        EXPECT_EQ(abandoned.Run(), run);
        EXPECT_EQ(abandoned.BattleState(), WeeklyBossBattleState::Abandoned);
        EXPECT_EQ(abandoned.DamageRatio(), 0);
        EXPECT_FALSE(abandoned.FirstClear() || abandoned.FloorCapped());
        EXPECT_EQ(abandoned.NextFloor(), 1);
        EXPECT_EQ(abandoned.Rewards().Count(), 0);
        EXPECT_FALSE(Progress::HasActiveRun());
        ASSERT_EQ(settled_.size(), 1u);
        EXPECT_EQ(settled_[0].BattleState(), WeeklyBossBattleState::Abandoned);
    }
    EXPECT_EQ(Progress::UsedEntries(Today), 1);
    EXPECT_EQ(Progress::HighestFirstClearedFloor(Today), 0);
    EXPECT_EQ(Purple(), 0);
    Begin();  // the tower can be entered again
    EXPECT_EQ(Progress::UsedEntries(Today), 2);
}

TEST_F(WeeklyBossProgressTest, ASweepPaysAFloorBelowTheCurrentOneForAnEntryWithoutABattle) {
    StoreClears("WeeklyBoss.Floor.", Today, Floors);
    ASSERT_TRUE(Progress::ClearSelectedWeapon(Today));  // a sweep needs no weapon
    struct Refusal {
        WeeklyBossTowerDay day;
        int floor;
        WeeklyBossEntryFailure failure;
    };
    // The current floor 5 cannot be swept, since a sweep needs a floor below it. Monday's tower
    // still stands on floor 1, so its floor 2 would be out of reach as well, but the inactive day
    // is the failure named.
    for (const Refusal& r : {Refusal{Today, Floors, InvalidFloor}, Refusal{Today, 0, InvalidFloor},
                             Refusal{Today, Floors + 1, InvalidFloor}, Refusal{Monday, 2, InactiveDay}}) {
        SCOPED_TRACE(r.floor);
        WeeklyBossSettlementResult result(WeeklyBossRun("left over", Monday, 1, 0, 0), WeeklyBossBattleState::Cleared,
                                          1, false, false, 1, {});
        WeeklyBossEntryFailure failure = None;
        EXPECT_FALSE(Progress::CanSweep(r.day, r.floor));
        EXPECT_FALSE(Progress::TrySweep(r.day, r.floor, result, failure));
        EXPECT_EQ(failure, r.failure);
        EXPECT_FALSE(result.Run().IsValid());
    }
    EXPECT_EQ(Progress::UsedEntries(Today), 0);
    EXPECT_TRUE(settled_.empty());

    ASSERT_TRUE(Progress::CanSweep(Today, 2));
    WeeklyBossSettlementResult result;
    WeeklyBossEntryFailure failure{};
    ASSERT_TRUE(Progress::TrySweep(Today, 2, result, failure));
    EXPECT_EQ(failure, None);
    EXPECT_EQ(result.Run().Floor(), 2);
    EXPECT_TRUE(result.Cleared());
    EXPECT_EQ(result.DamageRatio(), 1);
    // No first clear is stored for this tower, yet a sweep does not count as one: floor 2 pays 12,
    // without the first-clear 24.
    EXPECT_FALSE(result.FirstClear() || result.FloorCapped());
    EXPECT_EQ(result.NextFloor(), Floors);
    EXPECT_EQ(result.Reward(), WeeklyBossCurrencyReward(LaboratoryCurrencyType::PurpleCore, 12));
    EXPECT_EQ(earnings_, std::vector<std::string>{"weekly_boss_sweep 12"});
    EXPECT_EQ(Progress::UsedEntries(Today), 1);
    EXPECT_FALSE(Progress::HasActiveRun());
    EXPECT_EQ(Progress::LastResult().Run(), result.Run());
    ASSERT_EQ(settled_.size(), 1u);
    EXPECT_EQ(Progress::CurrentFloor(Today), Floors);

    ASSERT_TRUE(Progress::SelectWeapon(Today, weaponId_));
    Begin();
    // The earlier sweep and this battle have used two entries, and the refused sweep takes none,
    // so one is left after Abandon. The sweep of floor 1 uses it, and the last call finds nothing
    // left.
    EXPECT_FALSE(Progress::TrySweep(Today, 2, result, failure));
    EXPECT_EQ(failure, RunAlreadyActive);
    Progress::Abandon();
    EXPECT_EQ(Progress::RemainingEntries(Today), 1);
    ASSERT_TRUE(Progress::TrySweep(Today, 1, result, failure));
    EXPECT_FALSE(Progress::TrySweep(Today, 1, result, failure));
    EXPECT_EQ(failure, NoRemainingEntry);
}

// The active run is runtime state and is forgotten, so Abandon has nothing to end and does not
// raise Changed again. The entry count belongs to the player data and stays spent.
TEST_F(WeeklyBossProgressTest, ClearingTheRuntimeStateForgetsTheRunButNotTheSpentEntry) {
    Begin();
    const int changedBefore = changed_;
    Progress::ClearRuntimeState();
    EXPECT_FALSE(Progress::HasActiveRun());
    EXPECT_FALSE(Progress::Abandon().Run().IsValid());
    EXPECT_EQ(changed_, changedBefore + 1);
    EXPECT_EQ(Progress::UsedEntries(Today), 1);
}

}  // namespace
}  // namespace quorbit
