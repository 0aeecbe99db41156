// The content controller's weekly boss paths: the entry's refusals, the run's arena, a result reached during
// the switch, the arena that cannot be rented or built, and the tower's screens reopened on the default
// content.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/loading/LoadingScreen.h"
#include "core/resources/ResourceManager.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "framework/loading/Loader.h"
#include "game/modes/ContentControllerWeeklyBossTest.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "progression/GameplayEvents.h"
#include "progression/Unlocks.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/popups/UI_Popup_Subjugation_Join.h"

namespace quorbit {
namespace {

using enum WeeklyBossEntryFailure;

// Each case settles a new controller, applies its obstacle and then tries to enter, checking both
// the refusal code and whether an entry was spent.
TEST_F(ContentControllerWeeklyBossTest, AnEntryIsRefusedWhileSwitchingOrPendingElseWithTheProgressCode) {
    struct Case {
        const char* name;
        std::function<void(ContentController&)> before;
        WeeklyBossEntryFailure failure;
        int entriesUsed;
    };
    // Outlives the lambda that fills it, so the lock still holds when the entry is tried. Nothing
    // releases it inside the loop, which is why the locking case comes last.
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
        // The daily count outlives a controller, so it is cleared to make each case's expected
        // number start from zero.
        ProcessPlayerData().ContentEntryCountsDaily.Clear();
        StartController();
        UntilSettled();
        c.before(*controller_);

        WeeklyBossEntryFailure failure = None;
        EXPECT_FALSE(controller_->EnterWeeklyBoss(failure));
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(UsedEntries(), c.entriesUsed);
        // With no arena template shipped in this test, the pending run is abandoned as its switch
        // ends, so it cannot refuse the next case's entry.
        UntilSettled();
        engine::SceneGraph::Destroy(&controller_->GetGameObject());
        Frame();
    }
}

TEST_F(ContentControllerWeeklyBossTest, TheRunIsPlayedAsBossOnItsOwnArenaWithoutAContentEntry) {
    ShipArena();
    StartController();
    UntilSettled();
    int entered = 0;
    // Added after the idle stage has settled, so that stage's own entry is not counted.
    GameplayEvents::ContentEntered().Add([&](ContentType) { ++entered; });

    EnterAndSettle();

    EXPECT_EQ(controller_->CurrentContent(), ContentType::Boss);
    WeeklyBossDebugArena* arena = Arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->GetGameObject().Name(), "Field_WeeklyBoss_Monday_3");
    EXPECT_EQ(arena->StageIndex(), Floor);
    EXPECT_EQ(arena->WeaponId(), WeaponId);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(Unlocks::HasEnteredCombatContent());
    // The switch is over by now, so this refusal comes from the active run and not from switching.
    WeeklyBossEntryFailure failure = None;
    EXPECT_FALSE(controller_->EnterWeeklyBoss(failure));
    EXPECT_EQ(failure, RunAlreadyActive) << "the arena is active";
}

// The arena must time out in the window between its creation and the end of the switch. The
// controller ignores the result at that moment and has to pick it up once the switch is done.
TEST_F(ContentControllerWeeklyBossTest, AResultReachedDuringTheSwitchIsSettledAtItsEnd) {
    ShipArena();
    StartController();
    UntilSettled();
    std::vector<WeeklyBossBattleState> settled;
    WeeklyBossProgress::Settled().Add([&](const WeeklyBossSettlementResult& result) { settled.push_back(result.BattleState()); });

    ASSERT_TRUE(controller_->EnterWeeklyBoss());
    // Stops at the first frame that has an arena, while the switch that built it is still running.
    for (int frame = 0; frame < 60 && !Arena(); ++frame) Frame();
    ASSERT_NE(Arena(), nullptr);
    // The arena plays on as if neither the switch nor its overlay held it, fast enough to time out before
    // the overlay's fill is over.
    Arena()->SetModeSwitching({});
    engine::GameObject* overlay = engine::GameObject::Find(LoadingScreen::OverlayObjectName);
    ASSERT_NE(overlay, nullptr);
    overlay->SetActive(false);
    engine::Time::SetTimeScale(400);
    // Ends on the timeout or on the end of the switch, whichever comes first. The assertion after
    // it tells them apart, as a timeout after the switch would not exercise this path.
    for (int frame = 0; frame < 600 && Arena()->BattleState() != WeeklyBossBattleState::TimedOut &&
                        controller_->IsSwitching();
         ++frame)
        Frame();
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(controller_->IsSwitching()) << "timed out before the switch ended";
    EXPECT_TRUE(settled.empty()) << "the arena's Failed is ignored while switching";

    UntilBackOnTheIdleStage();

    // Comparing the whole list also proves that the run was settled exactly once.
    EXPECT_EQ(settled, std::vector{WeeklyBossBattleState::TimedOut});
    EXPECT_FALSE(WeeklyBossProgress::HasActiveRun());
    EXPECT_NE(ui_.GetPopup<UI_Popup_Subjugation_Join>(), nullptr);
}

// The two cases fail at different points: one finds no template to rent, the other rents an arena
// that stops while being built. Both must leave the tower open and the entry spent.
TEST_F(ContentControllerWeeklyBossTest, AnArenaThatCannotBeRentedOrBuiltAbandonsTheRunWithItsEntrySpent) {
    struct Case {
        const char* name;
        std::string arenaTemplate;  // none ships when empty
        std::string logged;
        const char* fieldLeft;  // "" for none
    };
    // The case without a template has to come first, because a template set by a later case stays
    // in the assets folder.
    for (const Case& c : {
             Case{"no template", "", "[MapModulePool] The map module template 'PF_WeeklyBossDebugArena' is missing.", ""},
             Case{"no intro profile",
                  R"({"components": [{"type": "WeeklyBossDebugArena", "fields": {"_backgroundRenderer": "Background"}}],
                      "children": [{"name": "Background", "components": [{"type": "SpriteRenderer"}]}]})",
                  "[ContentController] The switch stopped: [WeeklyBoss] Intro profile is not assigned.", "Field_Idle"},
         }) {
        SCOPED_TRACE(c.name);
        ProcessPlayerData().ContentEntryCountsDaily.Clear();
        if (!c.arenaTemplate.empty()) assets_.Set("Prefabs/InGame/PF_WeeklyBossDebugArena", c.arenaTemplate, ".json");
        ResourceManager::ResetSharedCache();  // forgets the last case's miss
        StartController();
        UntilSettled();
        int entered = 0;
        const engine::ConnectionId connection = GameplayEvents::ContentEntered().Add([&](ContentType) { ++entered; });

        EnterAndSettle();

        // The handler refers to this pass's local counter, so it is removed before that counter
        // goes out of scope.
        GameplayEvents::ContentEntered().Remove(connection);
        EXPECT_EQ(entered, 0) << "no Boss content was entered";
        const MapModule* field = controller_->CurrentModule();
        // An absent field reads as an empty name, which is what the case without a template
        // expects.
        EXPECT_EQ(field ? field->GetGameObject().Name() : "", c.fieldLeft);
        EXPECT_FALSE(WeeklyBossProgress::HasActiveRun());
        EXPECT_EQ(UsedEntries(), 1);
        // Counted before the tower is entered again below, since that entry meets the same fault
        // and could log the message a second time.
        EXPECT_EQ(log_.Count(c.logged), 1);
        EXPECT_FALSE(halvicorn::Loader::IsShowing());
        EXPECT_TRUE(controller_->EnterWeeklyBoss()) << "the tower is open again";
        UntilSettled();
        // The next case starts its own controller, so this one is destroyed and a frame is run
        // first.
        engine::SceneGraph::Destroy(&controller_->GetGameObject());
        Frame();
    }
}

TEST_F(ContentControllerWeeklyBossTest, ReturningToTheTowerOpensItsScreensOnceOnTheDefaultContent) {
    StartController();
    UntilSettled();

    // Wednesday differs from the fixture's Monday, so the day checked on the popup must come from
    // this argument and not from today's tower.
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

    // Another switch to the same content ends here; a request that was not used up by the first
    // would open a second popup.
    controller_->ReloadCurrent();
    UntilSettled();
    EXPECT_EQ(ui_.Popups().size(), 1u) << "shown once";
}

}  // namespace
}  // namespace quorbit
