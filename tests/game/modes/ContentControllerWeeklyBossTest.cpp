// The content controller's weekly boss paths: the entry's refusals, the arena that cannot be rented, and
// the tower's screens reopened on the default content.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/save/AccountRuntimeGate.h"
#include "engine/scene/SceneGraph.h"
#include "framework/loading/Loader.h"
#include "game/modes/ContentControllerWeeklyBossTest.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/popups/UI_Popup_Subjugation_Join.h"

namespace quorbit {
namespace {

using enum WeeklyBossEntryFailure;

TEST_F(ContentControllerWeeklyBossTest, AnEntryIsRefusedWhileSwitchingOrPendingElseWithTheProgressCode) {
    struct Case {
        const char* name;
        std::function<void(ContentController&)> before;
        WeeklyBossEntryFailure failure;
        int entriesUsed;
    };
    std::optional<AccountRuntimeGate::Releaser> hold;
    for (const Case& c : {
             Case{"a switch runs", [](ContentController& controller) { controller.ReloadCurrent(); }, RunAlreadyActive, 0},
             Case{"a run is pending", [](ContentController& controller) { controller.EnterWeeklyBoss(); },
                  RunAlreadyActive, 1},
             Case{"no weapon is selected",
                  [](ContentController&) { WeeklyBossProgress::ClearSelectedWeapon(WeeklyBossTowerDay::Monday); },
                  NoSelectedWeapon, 0},
             Case{"value changes are locked", [&](ContentController&) { hold = AccountRuntimeGate::Acquire("test"); },
                  AccountLocked, 0},
         }) {
        SCOPED_TRACE(c.name);
        ProcessPlayerData().ContentEntryCountsDaily.Clear();
        StartController();
        UntilSettled();
        c.before(*controller_);

        WeeklyBossEntryFailure failure = None;
        EXPECT_FALSE(controller_->EnterWeeklyBoss(failure));
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(UsedEntries(), c.entriesUsed);
        UntilSettled();
        engine::SceneGraph::Destroy(&controller_->GetGameObject());
        Frame();
        WeeklyBossProgress::ClearRuntimeState();
    }
}

TEST_F(ContentControllerWeeklyBossTest, AnArenaThatCannotBeRentedAbandonsTheRunWithItsEntrySpent) {
    StartController();
    UntilSettled();

    EnterAndSettle();

    EXPECT_EQ(controller_->CurrentModule(), nullptr);
    EXPECT_FALSE(WeeklyBossProgress::HasActiveRun());
    EXPECT_EQ(UsedEntries(), 1);
    EXPECT_EQ(log_.Count("[MapModulePool] The map module template 'PF_WeeklyBossDebugArena' is missing."), 1);
    EXPECT_FALSE(halvicorn::Loader::IsShowing());
    EXPECT_TRUE(controller_->EnterWeeklyBoss()) << "the tower is open again";
}

TEST_F(ContentControllerWeeklyBossTest, ReturningToTheTowerOpensItsScreensOnceOnTheDefaultContent) {
    StartController();
    UntilSettled();

    controller_->ReturnToSubjugation(WeeklyBossTowerDay::Wednesday);
    EXPECT_EQ(ui_.GetPanel<UI_Panel_Subjugation>(), nullptr) << "not before the switch ends";
    UntilSettled();

    EXPECT_EQ(controller_->CurrentContent(), ContentType::Idle);
    EXPECT_NE(ui_.GetPanel<UI_Panel_Subjugation>(), nullptr);
    const std::vector<halvicorn::UI_Popup*> popups = ui_.Popups();
    ASSERT_EQ(popups.size(), 1u);
    auto* join = dynamic_cast<UI_Popup_Subjugation_Join*>(popups.front());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->Day(), WeeklyBossTowerDay::Wednesday);

    controller_->ReloadCurrent();
    UntilSettled();
    EXPECT_EQ(ui_.Popups().size(), 1u) << "shown once";
}

}  // namespace
}  // namespace quorbit
