/*
 * Checks that a run of invasion levels pays its engine coins exactly once, whether it is finished,
 * left, refused or cut off by a crash. Begin takes the first level from the saved clears,
 * RecordCurrentStageClear adds a level's reward, and Finish hands the sum to
 * ContentRewardSettlement. Meanwhile the run is kept as keys in the player document, from which
 * RecoverAbandonedReward pays it at a later start. A restart is played by resetting the engine's
 * statics over the same data folder, so only what was saved survives.
 */
#include "modes/invasion/InvasionRunSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/resources/Resources.h"
#include "framework/save/Save.h"
#include "modes/ContentRules.h"
#include "modes/invasion/InvasionCombatSession.h"
#include "progression/ContentRewardSettlement.h"
#include "support/EngineTest.h"
#include "support/Sandbox.h"

namespace quorbit {
namespace {

using Run = InvasionRunSession;
using Keys = std::map<std::string, std::int32_t>;

// The process dies inside a save.
struct Crash {};

// The shipped Invasion row pays 30 engine coins a level at an advert multiplier of 2.
constexpr std::int32_t LevelReward = 30;

class InvasionRunSessionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadDesign();
    }

    // The shipped Content table.
    static void LoadDesign() {
        // The asset root, the data source and the loaded table belong to the process, so a test
        // that resets the statics has to call this again before it plays levels.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameData::LoadOptional<ContentRow>("Content");
    }
    // A new process over the same data folder, booted as the game boots: whatever was not saved is gone.
    static void RestartAndBoot() {
        engine::Engine::ResetStatics();
        LoadDesign();
        // A settlement that was already begun is completed first; only then are the run's keys
        // looked at for a reward still owed.
        ContentRewardSettlement::RecoverGuaranteedReward();
        Run::RecoverAbandonedReward();
    }
    // The save-th save from now dies before it writes, or just after.
    static void CrashAtSave(int save, bool afterWrite) {
        // The count is shared so that it outlives this function and goes on from save to save. It
        // equals the chosen number only once, so there is one crash.
        auto count = std::make_shared<int>(0);
        (afterWrite ? halvicorn::Save::OnAfterSave() : halvicorn::Save::OnBeforeSave()).Add([count, save] {
            if (++*count == save) throw Crash{};
        });
    }
    static void SetClears(std::int32_t clears) {
        ProcessPlayerData().ContentClears.Set(EnumName(ContentType::Invasion), clears);
        // Saved at once, so that the clears survive a restart that follows.
        halvicorn::Save::SaveAll();
    }
    // The run's keys in the player document.
    static Keys RunKeys() {
        Keys keys;
        // The document holds other unlocks too; only those with the run's prefix are taken, so
        // comparing with an empty map proves that the run left nothing behind.
        for (const auto& [key, value] : ProcessPlayerData().PermanentUnlocks)
            if (key.starts_with(Run::Prefix)) keys[key] = value;
        return keys;
    }
    // The six keys are expected together from Begin on, with zeros as long as nothing is cleared.
    static Keys SavedRun(int active, int start, int lastCleared, int next, int cleared, std::int32_t reward) {
        return {{std::string(Run::ActiveKey), active},
                {std::string(Run::StartLevelKey), start},
                {std::string(Run::LastClearedLevelKey), lastCleared},
                {std::string(Run::NextLevelKey), next},
                {std::string(Run::ClearedCountKey), cleared},
                {std::string(Run::AccumulatedRewardKey), reward}};
    }
    // Enters the invasion and clears count levels.
    static InvasionRunResult PlayLevels(int count) {
        // Begin may continue a saved run that is still owed a reward, so the result can count more
        // levels than are cleared here.
        Run::Begin();
        InvasionRunResult run = Run::Current();
        for (int i = 0; i < count; ++i) run = Run::RecordCurrentStageClear();
        return run;
    }
};

TEST_F(InvasionRunSessionTest, ARunFromSixClearsAddsUpLevelsSevenToNineAndRecordsOnlyItsNextLevel) {
    SetClears(6);
    Run::Begin();
    EXPECT_TRUE(Run::IsActive());
    // In order: whether anything was cleared, the start level, the last cleared level, the next
    // level, the number of clears, the reward and its currency. Six clears make level 7 the first.
    EXPECT_EQ(Run::Current(), InvasionRunResult(false, 7, 0, 7, 0, 0, CurrencyType::EngineCoin));
    EXPECT_EQ(RunKeys(), SavedRun(1, 7, 0, 7, 0, 0));
    EXPECT_TRUE(InvasionCombatSession::Current().Active());

    Run::RecordCurrentStageClear();
    InvasionCombatSession::TryApplyContact(0);  // the next level begins with a fresh life
    Run::RecordCurrentStageClear();
    EXPECT_EQ(InvasionCombatSession::Current(), InvasionCombatState(true, 1, 1, 0, 100));
    const InvasionRunResult cleared = Run::RecordCurrentStageClear();
    // Levels 7, 8 and 9 at 30 coins each make 90, and the run waits for level 10.
    EXPECT_EQ(cleared, InvasionRunResult(true, 7, 9, 10, 3, 3 * LevelReward, CurrencyType::EngineCoin));
    EXPECT_EQ(ContentRules::Clears(ContentType::Invasion), 9);
    EXPECT_EQ(RunKeys(), SavedRun(1, 7, 9, 10, 3, 90));

    SetClears(20);  // a level the run does not expect
    // The run waits for level 10, which needs nine saved clears. With twenty the call adds no
    // reward, returns the run as it was and does not lower the saved clears.
    EXPECT_EQ(Run::RecordCurrentStageClear(), cleared);
    EXPECT_EQ(ContentRules::Clears(ContentType::Invasion), 20);
}

TEST_F(InvasionRunSessionTest, AClearWithoutARunBeginsOne) {
    SetClears(2);
    // Begin was never called: the clear itself starts the run at level 3 and counts at once.
    EXPECT_EQ(Run::RecordCurrentStageClear(),
              InvasionRunResult(true, 3, 3, 4, 1, LevelReward, CurrencyType::EngineCoin));
}

TEST_F(InvasionRunSessionTest, FinishingPaysTheRunOnceThroughTheSettlementHandedToThePanel) {
    SetClears(6);
    PlayLevels(3);
    EXPECT_EQ(Run::Finish(), InvasionRunResult(true, 7, 9, 10, 3, 90, CurrencyType::EngineCoin));
    // Finish has already paid the base reward of 90, before a panel takes the settlement.
    EXPECT_EQ(EngineCoins::Amount(), 90);
    EXPECT_FALSE(Run::IsActive());
    EXPECT_FALSE(InvasionCombatSession::Current().Active());
    EXPECT_EQ(RunKeys(), Keys{});

    // The panel finds the settlement by currency, amount and multiplier. BaseGranted tells it that
    // the 90 are paid, so claiming with the advert adds only the other 90.
    const std::optional<ContentRewardSettlementSnapshot> prepared =
        ContentRewardSettlement::TryTakePreparedForResultPanel(CurrencyType::EngineCoin, 90, 2);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(prepared->BaseGranted);
    EXPECT_TRUE(ContentRewardSettlement::TryClaim(prepared->Id, true));
    EXPECT_EQ(EngineCoins::Amount(), 180);

    // Two starts, because a reward paid again might show only at the second.
    RestartAndBoot();
    RestartAndBoot();
    EXPECT_EQ(EngineCoins::Amount(), 180);
}

TEST_F(InvasionRunSessionTest, FinishingWithNothingClearedPaysNothingAndEndsTheRun) {
    Run::Begin();
    EXPECT_EQ(Run::Finish(), InvasionRunResult(false, 1, 0, 1, 0, 0, CurrencyType::EngineCoin));
    EXPECT_EQ(EngineCoins::Amount(), 0);
    EXPECT_FALSE(Run::IsActive());
    // With nothing owed, Finish removes the keys itself and leaves no settlement for a later
    // start.
    EXPECT_EQ(RunKeys(), Keys{});
    EXPECT_FALSE(ContentRewardSettlement::HasPending());
}

TEST_F(InvasionRunSessionTest, ARunLeftByClosingTheGameIsPaidOnceAtTheNextStarts) {
    SetClears(6);
    Run::Begin();
    RestartAndBoot();  // nothing owed yet: the keys stay for the next Begin to replace
    EXPECT_FALSE(Run::IsActive());
    EXPECT_EQ(RunKeys(), SavedRun(1, 7, 0, 7, 0, 0));

    // The saved run owes nothing, so this Begin starts a new one, again at level 7.
    PlayLevels(3);
    // Only the statics are reset, without the boot, so that the test can call the recovery itself,
    // first with the gate held.
    engine::Engine::ResetStatics();
    LoadDesign();
    {
        const AccountRuntimeGate::Releaser closed = AccountRuntimeGate::Acquire("test");
        // While the gate is held the recovery answers false and must leave the keys alone, since
        // they are the only record of the 90 coins.
        EXPECT_FALSE(Run::RecoverAbandonedReward());
        EXPECT_EQ(RunKeys(), SavedRun(1, 7, 9, 10, 3, 90));
    }
    EXPECT_TRUE(Run::RecoverAbandonedReward());
    // The second call finds nothing to pay and still answers true: the result means that nothing
    // is left owing, not that coins were paid.
    EXPECT_TRUE(Run::RecoverAbandonedReward());
    EXPECT_EQ(EngineCoins::Amount(), 90);
    EXPECT_EQ(RunKeys(), Keys{});
    EXPECT_FALSE(ContentRewardSettlement::HasPending());

    RestartAndBoot();
    EXPECT_EQ(EngineCoins::Amount(), 90);
}

TEST_F(InvasionRunSessionTest, ARefusedSettlementKeepsTheRunAndTheNextBeginContinuesIt) {
    struct Case {
        const char* name;
        bool restartWithClosedGate;
    };
    for (const Case& c : {Case{"in the same process", false}, Case{"after a start that could not pay it", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so each drops the statics and empties the data folder, or
        // the second would start with the coins and clears of the first.
        engine::Engine::ResetStatics();
        testing_support::Sandbox::ClearHome();
        LoadDesign();
        SetClears(6);
        PlayLevels(2);
        {
            const AccountRuntimeGate::Releaser closed = AccountRuntimeGate::Acquire("test");
            // Nothing was paid, so the panel is not given a reward to settle a second time.
            EXPECT_EQ(Run::Finish(), InvasionRunResult(true, 7, 8, 9, 2, 0, CurrencyType::EngineCoin));
            EXPECT_TRUE(Run::IsActive());
            // The result shows a reward of 0, but the keys still hold the 60 that are owed.
            EXPECT_EQ(RunKeys(), SavedRun(1, 7, 8, 9, 2, 60));
            EXPECT_FALSE(ContentRewardSettlement::HasPending());
        }
        if (c.restartWithClosedGate) {
            engine::Engine::ResetStatics();
            LoadDesign();
            const AccountRuntimeGate::Releaser closed = AccountRuntimeGate::Acquire("test");
            EXPECT_FALSE(Run::RecoverAbandonedReward());
        }
        EXPECT_EQ(RunKeys(), SavedRun(1, 7, 8, 9, 2, 60));
        EXPECT_EQ(EngineCoins::Amount(), 0);

        // Unlike a saved run without clears, this one is continued: it keeps its start level 7 and
        // its 60 coins, and the next clear brings it to 90.
        Run::Begin();
        EXPECT_EQ(Run::Current(), InvasionRunResult(true, 7, 8, 9, 2, 60, CurrencyType::EngineCoin));
        Run::RecordCurrentStageClear();
        EXPECT_EQ(Run::Finish(), InvasionRunResult(true, 7, 9, 10, 3, 90, CurrencyType::EngineCoin));
        RestartAndBoot();
        EXPECT_EQ(EngineCoins::Amount(), 90);
    }
}

TEST_F(InvasionRunSessionTest, ACrashAtAnySaveOfARunPaysEachRecordedClearExactlyOnce) {
    for (const bool olderSettlement : {false, true}) {
        bool crashed = true;
        // Moves the crash one save further each round. After the inner loop the flag holds the
        // outcome of the pass that crashes after the write, so the rounds end once that pass gets
        // through the whole run.
        for (int save = 1; crashed; ++save) {
            for (const bool afterWrite : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << (olderSettlement ? "with" : "without") << " an older settlement, save " << save
                             << (afterWrite ? " after its write" : " before its write"));
                engine::Engine::ResetStatics();
                testing_support::Sandbox::ClearHome();
                LoadDesign();
                SetClears(6);
                // A result panel of another content was left without completing its settlement.
                if (olderSettlement) {
                    ASSERT_TRUE(ContentRewardSettlement::TryBegin(CurrencyType::Star, 100, 2));
                }
                // Installed only now because SetClears and the older settlement may save too, and
                // those saves must not be counted.
                CrashAtSave(save, afterWrite);
                crashed = false;
                try {
                    PlayLevels(3);
                    Run::Finish();
                } catch (const Crash&) {
                    crashed = true;
                }

                // The first start pays what the crash left owing; the second must find nothing
                // more to pay.
                RestartAndBoot();
                RestartAndBoot();
                // The saved clears decide what is due: if the crash left 7 clears, one level was
                // recorded and 30 coins are expected; a whole run leaves 9 and 90.
                EXPECT_EQ(EngineCoins::Amount(), LevelReward * (ContentRules::Clears(ContentType::Invasion) - 6));
                // The older settlement is paid its base of 100 stars, not the doubled amount, and
                // the run's own settlement must not push it out.
                EXPECT_EQ(Stars::Amount(), olderSettlement ? 100 : 0);
                const Keys keys = RunKeys();  // a run cut short before its first clear owes nothing
                const auto owed = keys.find(std::string(Run::AccumulatedRewardKey));
                EXPECT_TRUE(owed == keys.end() || owed->second == 0);
                EXPECT_FALSE(ContentRewardSettlement::HasPending());
            }
        }
    }
}

}  // namespace
}  // namespace quorbit
