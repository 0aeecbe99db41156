// The content controller's switches: the first one under the boot overlay, exits and reloads, a switch
// that stops on an error, and the answers it gives progression.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/loading/LoadingFlow.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/scene/SceneGraph.h"
#include "field/StageField.h"
#include "framework/loading/ILoaderUI.h"
#include "framework/loading/Loader.h"
#include "game/modes/ContentControllerTest.h"
#include "progression/ModeProgress.h"

namespace quorbit {
namespace {

using ContentControllerSwitchTest = ContentControllerTest;

TEST_F(ContentControllerSwitchTest, TheFirstSwitchRunsUnderTheBootOverlayFromItsBoundAndFillsItToFull) {
    LoadingFlow::Show();  // the boot's overlay, still up
    recorder_.shows.clear();
    StartController();

    EXPECT_TRUE(controller_->IsSwitching());
    EXPECT_TRUE(ModeProgress::ContentControllerExists());
    EXPECT_LT(UntilSettled(), 600);

    EXPECT_TRUE(recorder_.shows.empty()) << "no loader of its own";
    ASSERT_FALSE(recorder_.progress.empty());
    const auto bound = std::find(recorder_.progress.begin(), recorder_.progress.end(), LoadingFlow::InitialContentStart);
    EXPECT_NE(bound, recorder_.progress.end());
    EXPECT_TRUE(std::none_of(recorder_.progress.begin(), bound, [](float p) { return p > LoadingFlow::InitialContentStart; }));
    EXPECT_EQ(recorder_.progress.back(), 1.0f);
    EXPECT_EQ(recorder_.hides, 1);
    EXPECT_TRUE(UI_LoadingOverlay::IsInitialLoadingCompleted());

    auto* field = dynamic_cast<StageField*>(controller_->CurrentModule());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetGameObject().Name(), "Field_Idle");
    EXPECT_EQ(field->Type, ContentType::Idle);
    EXPECT_FALSE(field->IsPreparing());
    EXPECT_EQ(field->StageIndex(), 1);
    EXPECT_EQ(ModeProgress::CurrentContent(), ContentType::Idle);
}

TEST_F(ContentControllerSwitchTest, AnExitDuringASwitchRebuildsTheIdleStageOnceTheSwitchEnds) {
    LoadingFlow::Show();
    recorder_.shows.clear();
    StartController();
    controller_->ExitToDefault();
    controller_->Enter(ContentType::Idle);  // dropped: only reward contents are queued
    controller_->ReloadCurrent();           // refused while switching
    for (int frames = 0; recorder_.hides == 0 && frames < 600; ++frames) Frame();
    auto* first = dynamic_cast<StageField*>(controller_->CurrentModule());
    ASSERT_NE(first, nullptr);
    const int generation = first->Generation();
    EXPECT_TRUE(controller_->IsSwitching()) << "the exit's own switch follows at once";

    UntilSettled();

    // The first switch had no loader of its own; the exit's has the full one.
    EXPECT_EQ(recorder_.shows, std::vector<std::string>{halvicorn::LoadingTypeName(halvicorn::LoadingType::SceneLoad)});
    EXPECT_EQ(recorder_.hides, 2);
    EXPECT_EQ(controller_->CurrentModule(), first) << "the pooled field is rented again";
    EXPECT_GT(first->Generation(), generation);
    Frames(3);
    EXPECT_FALSE(controller_->IsSwitching()) << "neither the dropped entry nor the refused reload ran";
    EXPECT_EQ(recorder_.hides, 2);
}

TEST_F(ContentControllerSwitchTest, AReloadShowsItsLoaderAndOnlyTheFullOneFillsToTheEnd) {
    struct Case {
        bool hidden;
        std::string loader;
        bool fills;
    };
    for (const Case& c : {Case{false, halvicorn::LoadingTypeName(halvicorn::LoadingType::SceneLoad), true},
                          Case{true, std::string(LoadingFlow::StagePrepareTypeKey), false}}) {
        SCOPED_TRACE(c.loader);
        StartController();
        UntilSettled();
        recorder_.shows.clear();
        recorder_.progress.clear();

        c.hidden ? controller_->ReloadCurrentHidden() : controller_->ReloadCurrent();
        EXPECT_TRUE(controller_->IsSwitching());
        UntilSettled();

        EXPECT_EQ(recorder_.shows, std::vector<std::string>{c.loader});
        const bool full = std::find(recorder_.progress.begin(), recorder_.progress.end(), 1.0f) != recorder_.progress.end();
        EXPECT_EQ(full, c.fills);
        EXPECT_FALSE(halvicorn::Loader::IsShowing());
        EXPECT_EQ(controller_->CurrentModule()->GetGameObject().Name(), "Field_Idle");
        TearDown();
        SetUp();
    }
}

TEST_F(ContentControllerSwitchTest, AConfigurationErrorEndsTheSwitchWithTheOverlayHiddenAndNoField) {
    ShipAssets(R"({"_layout": {}})");  // sections missing: the tuning refuses
    LoadingFlow::Show();
    StartController();

    EXPECT_LT(UntilSettled(), 600);

    EXPECT_EQ(controller_->CurrentModule(), nullptr);
    EXPECT_FALSE(halvicorn::Loader::IsShowing());
    EXPECT_EQ(log_.Count("[ContentController] The switch stopped: [StageRuntimeConfig] One or more required setting "
                         "sections are missing."),
              1);
    Frames(30);
    EXPECT_EQ(log_.Messages(engine::LogLevel::Error).size(), 1u) << "logged once";
}

TEST_F(ContentControllerSwitchTest, ProgressionHearsTheControllerOnlyWhileItLives) {
    ProcessPlayerData().ContentClears.Set("Challenge", 4);
    StartController();
    UntilSettled();

    EXPECT_TRUE(ModeProgress::ContentControllerExists());
    EXPECT_EQ(ModeProgress::ChallengeClearCount(), 4);
    ModeProgress::ExitToDefault();
    EXPECT_TRUE(controller_->IsSwitching()) << "the idle stage is rebuilt";

    engine::SceneGraph::Destroy(&controller_->GetGameObject());
    Frame();

    EXPECT_FALSE(ModeProgress::ContentControllerExists());
    EXPECT_EQ(ModeProgress::CurrentContent(), ContentType::Idle);
    EXPECT_EQ(ModeProgress::ChallengeClearCount(), 0);
    ModeProgress::ExitToDefault();  // nothing to reach
}

}  // namespace
}  // namespace quorbit
