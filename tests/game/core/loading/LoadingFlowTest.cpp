/*
 * Drives the loading flow against a real overlay and checks the bar's progress, the overlay's
 * sorting order and the moment it goes away. LoadingFlow calls change the shared state of Loader
 * and UI_LoadingOverlay, and the tests read the result there, on the overlay itself and in the
 * recorder of shows and hides. The waiting and filling steps are routines, started on the host and
 * advanced frame by frame. Whether the initial loading is complete is static state, so a test that
 * needs the boot mode again has to reset it.
 */
#include "core/loading/LoadingFlow.h"

#include <gtest/gtest.h>

#include "core/ads/AdWarmUp.h"
#include "core/loading/LoadingScreen.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Canvas.h"
#include "framework/loading/Loader.h"
#include "support/LoadingOverlayFixture.h"

namespace quorbit {
namespace {

using halvicorn::Loader;
using halvicorn::LoadingType;

// Stands in for a module being prepared. WaitForModuleReady takes its type as a template argument
// and polls the two methods, while the test steers them through the public fields.
class FakeModule final : public engine::Component {
public:
    bool IsPreparing() const { return preparing; }
    float PrepareProgress() const { return progress; }
    bool preparing = true;
    float progress = 0;
};

class LoadingFlowTest : public testing_support::LoadingOverlayTest {
protected:
    void SetUp() override {
        LoadingOverlayTest::SetUp();
        overlay_ = &MakeOverlay();
        // Connects the overlay to recorder_, whose shows and hides the tests compare.
        Record(*overlay_);
    }
    int OverlayOrder() const { return overlay_->GetGameObject().GetComponent<engine::Canvas>()->SortingOrder(); }
    bool OverlayActive() const { return overlay_->GetGameObject().ActiveInHierarchy(); }

    // Refers to the overlay built in SetUp; the fixture does not delete it here.
    UI_LoadingOverlay* overlay_ = nullptr;
};

// Progress is clamped to 0..1 and then mapped linearly: boot is 0.02 + 0.28p and the loading scene
// 0.35 + 0.30p. At p = 0.5 that gives 0.16 and 0.50, while -1 and 2 give the same values as 0 and
// 1.
TEST_F(LoadingFlowTest, PhaseMappingsClampAndSpanTheirShares) {
    struct Case {
        float p, boot, scene;
    };
    for (const Case c : {Case{-1, 0.02f, 0.35f}, Case{0, 0.02f, 0.35f}, Case{0.5f, 0.16f, 0.50f}, Case{1, 0.30f, 0.65f},
                         Case{2, 0.30f, 0.65f}}) {
        EXPECT_FLOAT_EQ(LoadingFlow::BootProgress(c.p), c.boot) << c.p;
        EXPECT_FLOAT_EQ(LoadingScreen::BootProgress(c.p), c.boot) << c.p;
        EXPECT_FLOAT_EQ(LoadingFlow::LoadingSceneProgress(c.p), c.scene) << c.p;
    }
}

TEST_F(LoadingFlowTest, OverlaySortsAtTheOrderOfEachPhase) {
    LoadingFlow::Show(LoadingType::Splash);
    EXPECT_EQ(OverlayOrder(), 10000);
    EXPECT_TRUE(LoadingScreen::IsOverlayVisible());

    LoadingFlow::SetAtLeast(0.5f);
    LoadingFlow::Show();  // already showing: no restart
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.5f);
    EXPECT_EQ(Loader::CurrentTypeKey(), "Splash");

    // A training comes after the initial loading; during it the overlay sorts at the training order.
    UI_LoadingOverlay::CompleteInitialLoading();
    LoadingFlow::ShowTraining();
    EXPECT_TRUE(LoadingFlow::TrainingTransitionActive());
    EXPECT_EQ(OverlayOrder(), 11000);
    // Preparing a stage during a training does not replace it: the type and the order 11000 stay.
    // Only after Hide does the same call start a StagePrepare loading, at order -10 and with
    // progress back at 0 despite the 0.4 set before.
    LoadingFlow::ShowStagePrepare();
    EXPECT_EQ(Loader::CurrentTypeKey(), "Training");
    EXPECT_EQ(OverlayOrder(), 11000);

    LoadingFlow::Hide(true);
    EXPECT_FALSE(LoadingFlow::TrainingTransitionActive());
    LoadingFlow::SetAtLeast(0.4f);
    LoadingFlow::ShowStagePrepare();
    EXPECT_EQ(OverlayOrder(), -10);
    EXPECT_EQ(Loader::CurrentTypeKey(), "StagePrepare");
    EXPECT_FLOAT_EQ(Loader::Progress(), 0);
    // Splash is listed once because the repeated Show above was ignored.
    EXPECT_EQ(recorder_.shows, (std::vector<std::string>{"Splash", "Training", "Training", "StagePrepare"}));
}

TEST_F(LoadingFlowTest, HideTakesTheOverlayDownAndOnlyTheFirstLoadingEndsTheBootMode) {
    struct Case {
        bool showing, complete;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "showing " << c.showing << ", complete " << c.complete);
        // Each pass must start with the initial loading unfinished and no preload made, or a
        // completing pass would affect the next one.
        UI_LoadingOverlay::ResetStatics();
        AdWarmUp::ResetStatics();
        int preloads = 0;
        AdWarmUp::SetPreloader([&] { ++preloads; });
        LoadingFlow::ShowTraining();
        // Hides the loader alone, to show that LoadingFlow::Hide still ends the training and takes
        // the overlay down when nothing is showing.
        if (!c.showing) Loader::Hide();
        LoadingScreen::EnsureStartupOverlay("LoadingCanvas", 10000);
        ASSERT_TRUE(OverlayActive());
        // Drops any hide recorded during the setup, so that only the call under test is counted.
        recorder_.hides = 0;

        LoadingFlow::Hide(c.complete);

        EXPECT_FALSE(Loader::IsShowing());
        EXPECT_FALSE(OverlayActive());
        EXPECT_EQ(recorder_.hides, c.showing ? 1 : 0);
        EXPECT_FALSE(LoadingFlow::TrainingTransitionActive());
        EXPECT_EQ(UI_LoadingOverlay::IsInitialLoadingCompleted(), c.complete);
        // Completing the initial loading is what starts the ad preload; a plain hide does not.
        EXPECT_EQ(preloads, c.complete ? 1 : 0);
    }
}

// While a hold is active, Hide is only remembered, and the release carries it out. A release with
// no hold, or with no hide waiting, leaves the loader showing.
TEST_F(LoadingFlowTest, AccountSessionHoldDefersEveryHideUntilReleased) {
    LoadingFlow::Show(LoadingType::Splash);
    LoadingFlow::ReleaseAccountSessionHold();  // no hold: nothing
    EXPECT_TRUE(Loader::IsShowing());

    LoadingFlow::HoldForAccountSession();
    LoadingFlow::ReleaseAccountSessionHold();  // nothing was deferred
    EXPECT_TRUE(Loader::IsShowing());

    LoadingFlow::HoldForAccountSession();
    LoadingFlow::Hide(true);
    // A later plain hide does not cancel the earlier request to complete, as the check after the
    // release shows.
    LoadingFlow::Hide(false);
    EXPECT_TRUE(Loader::IsShowing());
    EXPECT_TRUE(OverlayActive());
    EXPECT_FALSE(UI_LoadingOverlay::IsInitialLoadingCompleted());

    LoadingFlow::ReleaseAccountSessionHold();
    EXPECT_FALSE(Loader::IsShowing());
    EXPECT_FALSE(OverlayActive());
    EXPECT_TRUE(UI_LoadingOverlay::IsInitialLoadingCompleted());

    // The deferred request is spent: a later hold and release hide nothing.
    LoadingFlow::Show();
    LoadingFlow::HoldForAccountSession();
    LoadingFlow::ReleaseAccountSessionHold();
    EXPECT_TRUE(Loader::IsShowing());
}

// The wait maps the module's progress onto the stretch from its start value to 0.96. From 0.68 the
// span is 0.28, so 0.5 gives 0.82; the later 0.25 would give 0.75 and is ignored.
TEST_F(LoadingFlowTest, ModuleWaitFollowsThePreparationToItsEnd) {
    LoadingFlow::Show();
    auto& module = engine::GameObject::Create("Field").AddComponent<FakeModule>();
    const auto run = Host().StartRoutine(LoadingFlow::WaitForModuleReady(engine::Ref<FakeModule>(&module), 0.68f));
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.68f);
    module.progress = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.68f + 0.28f * 0.5f);
    module.progress = 0.25f;  // a preparation that reports less never lowers the bar
    Frame();
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.68f + 0.28f * 0.5f);
    module.preparing = false;
    Frame();
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.96f);
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(run));
}

TEST_F(LoadingFlowTest, ModuleWaitStartsAboveTheBarAndEndsWhenTheModuleIsGone) {
    LoadingFlow::Show();
    LoadingFlow::SetAtLeast(0.5f);
    auto& module = engine::GameObject::Create("Field").AddComponent<FakeModule>();
    module.progress = 0.5f;
    const auto run = Host().StartRoutine(LoadingFlow::WaitForModuleReady(engine::Ref<FakeModule>(&module), 0.22f));
    // The bar is already at 0.5, above the 0.22 passed in, so the span runs from 0.5 to 0.96 and
    // half of it gives 0.73.
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.5f + 0.46f * 0.5f);
    // A destroyed module counts as finished; otherwise the loading would wait for it forever.
    engine::SceneGraph::Destroy(&module.GetGameObject());
    Frames(2);
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.96f);
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(run));
}

TEST_F(LoadingFlowTest, FinalFillRisesSmoothlyToFullAndHoldsBeforeEnding) {
    LoadingFlow::Show();
    LoadingFlow::SetDisplayedAtLeast(0.8f);
    const auto run = Host().StartRoutine(LoadingFlow::FillVisibleToComplete());
    float shown = overlay_->DisplayedProgress();
    double seconds = 0;
    // The limit of 3 seconds keeps a routine that never ends from hanging the test; the check
    // after the loop then fails instead.
    while (engine::RoutineRunner::IsRunning(run) && seconds < 3) {
        Frame();
        seconds += 1.0 / 60.0;
        EXPECT_GE(overlay_->DisplayedProgress(), shown);
        shown = overlay_->DisplayedProgress();
    }
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(run));
    EXPECT_FLOAT_EQ(Loader::Progress(), 1);
    EXPECT_FLOAT_EQ(overlay_->DisplayedProgress(), 1);
    // The fill takes 1.1 seconds and the hold 0.15. The upper bound adds 0.1, about six frames at
    // 60 per second, for frame rounding.
    EXPECT_GE(seconds, 1.1 + 0.15);
    EXPECT_LT(seconds, 1.1 + 0.15 + 0.1);
}

TEST_F(LoadingFlowTest, FinalFillFromAFullBarOnlyWaitsForTheBarAndHolds) {
    LoadingFlow::Show();
    LoadingFlow::SetAtLeast(1);
    const auto run = Host().StartRoutine(LoadingFlow::FillVisibleToComplete());
    // These 0.95 seconds are less than the 1.25 of a full fill and hold, so the routine can only
    // be done if it skipped the fill.
    Seconds(0.75 + 0.15 + 0.05);  // the bar eases up from 0 (or is snapped there), then the hold
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(run));
    EXPECT_FLOAT_EQ(overlay_->DisplayedProgress(), 1);
}

}  // namespace
}  // namespace quorbit
