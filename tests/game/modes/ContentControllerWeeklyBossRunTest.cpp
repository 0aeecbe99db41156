// A weekly boss run through the real controller and arena, left every way there is, with value changes
// open or locked for the run's end: no run is ever left active, the entry stays spent, and only a settled
// win pays (once).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/numbers/BigNumber.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Time.h"
#include "game/modes/ContentControllerWeeklyBossTest.h"
#include "ui/popups/UI_Popup_Subjugation_Join.h"

namespace quorbit {
namespace {

// The order matters: CaseName uses the value as an index into its name table.
enum class WayOut { Won, Lost, Left, Reloaded };

struct RunCase {
    WayOut way;
    bool locked;
};

// Joins the way's name and the lock state, so {Lost, true} becomes "LostLocked". googletest needs
// these suffixes to be unique within the suite.
std::string CaseName(const testing::TestParamInfo<RunCase>& info) {
    static constexpr const char* Ways[] = {"Won", "Lost", "Left", "Reloaded"};
    return std::string(Ways[static_cast<int>(info.param.way)]) + (info.param.locked ? "Locked" : "Open");
}

class ContentControllerWeeklyBossRunTest : public ContentControllerWeeklyBossTest,
                                           public testing::WithParamInterface<RunCase> {};

TEST_P(ContentControllerWeeklyBossRunTest, LeavesNoActiveRunAndOnlyASettledWinPays) {
    const RunCase c = GetParam();
    ShipArena();
    StartController();
    UntilSettled();
    WeeklyBossDebugArena& arena = EnterBattle();
    ASSERT_TRUE(arena.CombatStarted());

    // Declared outside the if so that the lock lasts through the whole way out, until the reset
    // after the idle stage is back.
    std::optional<AccountRuntimeGate::Releaser> hold;
    if (c.locked) {
        hold = AccountRuntimeGate::Acquire("account_transition");
        engine::Time::SetTimeScale(1);  // the hold stops the clock; the battle's must run on to its end
    }
    // Stays 0 for leaving, for reloading and for each locked case; only an unlocked win or loss
    // raises it.
    int expectedCores = 0;
    switch (c.way) {
        case WayOut::Won:
            arena.DamageAll(BigNumber::FromLong(1'000'000));
            if (!c.locked) expectedCores = 14 + 28;  // floor 3's clear and first clear
            break;
        case WayOut::Lost:
            // Against floor 3's 3000 hit points, 600 damage would be a ratio of 0.2, and floor(0.2
            // * 14) pays 2 cores. The ratio is read from the arena before time runs on to the
            // timeout.
            arena.DamageAll(BigNumber::FromLong(600));
            ASSERT_GT(arena.DamageRatio(), 0);
            ASSERT_LT(arena.DamageRatio(), 1);
            if (!c.locked) expectedCores = static_cast<int>(std::floor(arena.DamageRatio() * 14));
            // One-second frames run out the battle's clock. Only the arena's address is compared,
            // since the object may be gone once the controller has moved on.
            for (int second = 0; second < 130 && controller_->CurrentModule() == &arena; ++second) Frame(1.0);
            break;
        case WayOut::Left:
            controller_->ExitToDefault();
            break;
        case WayOut::Reloaded:
            controller_->ReloadCurrent();
            break;
    }
    if (c.way == WayOut::Reloaded) {
        UntilSettled();
        EXPECT_EQ(controller_->CurrentContent(), ContentType::Boss) << "rebuilt as a plain Boss content";
        EXPECT_EQ(Arena(), nullptr);
        controller_->ExitToDefault();
    }
    UntilBackOnTheIdleStage();
    // Releasing the lock and running 30 more frames gives a postponed payment the chance to show
    // up, so 0 cores means none was merely waiting.
    hold.reset();
    Frames(30);

    EXPECT_FALSE(WeeklyBossProgress::HasActiveRun());
    EXPECT_EQ(PurpleCores(), expectedCores);
    EXPECT_EQ(UsedEntries(), 1);
    // A win pays 14 + 28 = 42 and moves the tower to floor 4. A loss pays at most 13, because its
    // ratio is below 1, and stays on floor 3.
    EXPECT_EQ(WeeklyBossProgress::CurrentFloor(WeeklyBossTowerDay::Monday), expectedCores > 14 ? Floor + 1 : Floor);
    const bool settled = c.way == WayOut::Won || c.way == WayOut::Lost;
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Subjugation_Join>() != nullptr, settled) << "the tower's screens after a result";
    EXPECT_TRUE(controller_->EnterWeeklyBoss()) << "the tower can be entered again";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ContentControllerWeeklyBossRunTest,
                         testing::Values(RunCase{WayOut::Won, false}, RunCase{WayOut::Won, true},
                                         RunCase{WayOut::Lost, false}, RunCase{WayOut::Lost, true},
                                         RunCase{WayOut::Left, false}, RunCase{WayOut::Left, true},
                                         RunCase{WayOut::Reloaded, false}, RunCase{WayOut::Reloaded, true}),
                         CaseName);

}  // namespace
}  // namespace quorbit
