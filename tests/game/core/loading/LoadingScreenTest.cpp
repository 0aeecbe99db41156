/*
 * Tests the loading screen from finding its overlay, through boot progress and the switch of
 * scenes, to the force-update popup. The loader holds the target progress while the overlay view
 * has a displayed progress of its own, so the tests read both, and a recorder from the fixture
 * keeps the shows and progress values in order. Boot steps run to their end inside one call, while
 * waits and the switch to the main scene need pumped frames. RegisterScenes has to run before
 * SceneOverlay is used.
 */
#include "core/loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "core/loading/IForceUpdatePopupView.h"
#include "core/loading/LoadingFlow.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "core/resources/ResourceManager.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"
#include "support/LoadingOverlayFixture.h"
#include "support/TempFolder.h"

namespace quorbit {

class FakeForceUpdatePopup final : public engine::Component, public IForceUpdatePopupView {
public:
    bool ShowRequirement() override {
        ++shows;
        return true;
    }
    // Ignores its argument; the template that creates this component gives it no fields.
    void SetFields(const nlohmann::json&) {}
    int shows = 0;
};
ENGINE_REGISTER_COMPONENT(FakeForceUpdatePopup, "FakeForceUpdatePopup");

namespace {

using halvicorn::Loader;

// Boot step whose body is a callback. The callback runs inside the coroutine, so an exception from
// it becomes a failure of the step, and it can check the loader's state in the middle of a boot.
class Step final : public halvicorn::IBootStep {
public:
    Step(std::string name, std::function<void()> work) : name_(std::move(name)), work_(std::move(work)) {}
    std::string Name() const override { return name_; }
    engine::Task<void> RunAsync() override {
        work_();
        co_return;
    }

private:
    std::string name_;
    std::function<void()> work_;
};

class LoadingScreenTest : public testing_support::LoadingOverlayTest {
protected:
    // The view's object must carry a Canvas, since the pointer is dereferenced unchecked.
    static engine::Canvas& CanvasOf(const UI_LoadingOverlay& view) {
        return *view.GetGameObject().GetComponent<engine::Canvas>();
    }
    // The first scene holds the overlay; "Loading" holds the loading screen; "Main" is empty.
    void RegisterScenes() {
        // The factory stores the overlay in the fixture through the captured pointer, so it must
        // not run after the fixture is gone.
        engine::SceneManager::Register("Bootstrap",
                                       [this] { sceneOverlay_ = &MakeOverlay(true, "UI_LoadingOverlay"); });
        engine::SceneManager::Register("Loading",
                                       [] { engine::GameObject::Create("Loading").AddComponent<LoadingScreen>(); });
        engine::SceneManager::Register("Main", [] { engine::GameObject::Create("@Main"); });
        // Builds the first scene before returning; the tests read SceneOverlay straight after this
        // call.
        engine::SceneManager::LoadScene("Bootstrap");
    }
    UI_LoadingOverlay& SceneOverlay() const { return *sceneOverlay_; }
    // Takes steps that finish without suspending, as no frames are pumped here. A failed assertion
    // leaves this helper, not the calling test.
    static void Boot(std::vector<std::shared_ptr<halvicorn::IBootStep>> steps) {
        auto run = halvicorn::Boot::RunAsync(std::move(steps));
        ASSERT_TRUE(run.IsCompleted());
    }
    // Runs until the active scene is the one named, within two seconds.
    static void FramesUntilActive(const std::string& scene) {
        // The limit of 120 frames turns a scene that does not arrive into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 120 && engine::SceneManager::GetActiveScene().Name() != scene; ++i) Frame();
        ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), scene);
    }

    UI_LoadingOverlay* sceneOverlay_ = nullptr;
};

TEST_F(LoadingScreenTest, WithoutAnOverlayInTheScenesEnsuringOneFailsWithTheError) {
    engine::LogCapture log;
    EXPECT_EQ(LoadingScreen::EnsureStartupOverlay("LoadingCanvas", 10000), nullptr);
    EXPECT_EQ(log.Count("[LoadingScreen] Scene-authored UI_LoadingOverlay is missing."), 1);
    EXPECT_FALSE(LoadingScreen::IsOverlayVisible());
}

TEST_F(LoadingScreenTest, AnInactiveSceneOverlayIsFoundLaidOverTheScreenAndRegistered) {
    // The overlay starts inactive, so the lookup has to cover inactive objects too. The false
    // passed below leaves it non-persistent.
    UI_LoadingOverlay& view = MakeOverlay(false);
    engine::GameObject* overlay = LoadingScreen::EnsureStartupOverlay("LoadingCanvas", 10000, false);
    ASSERT_EQ(overlay, &view.GetGameObject());
    EXPECT_EQ(overlay->Name(), "LoadingCanvas");
    EXPECT_FALSE(overlay->IsPersistent());
    const engine::Canvas& canvas = CanvasOf(view);
    EXPECT_EQ(canvas.GetRenderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(canvas.OverrideSorting());
    EXPECT_EQ(canvas.SortingOrder(), 10000);
    const auto* scaler = overlay->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->UiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);

    // A nonzero bar set by hand makes the restart visible: it falls back to 0 if the loader's show
    // reaches this view, which proves the registration.
    view.SetProgressImmediate(0.5f);
    Loader::Show(halvicorn::LoadingType::Network);
    EXPECT_FLOAT_EQ(view.DisplayedProgress(), 0);  // shown: a show restarts the bar

    // Known from now on: ensuring again activates and re-sorts it.
    LoadingScreen::HideStartupOverlay();
    EXPECT_FALSE(LoadingScreen::IsOverlayVisible());
    EXPECT_EQ(LoadingScreen::EnsureStartupOverlay(), overlay);
    EXPECT_TRUE(LoadingScreen::IsOverlayVisible());
    // The defaults of the call sort the canvas at -10, replacing the 10000 given explicitly
    // before. The reference still points at the same canvas.
    EXPECT_EQ(canvas.SortingOrder(), -10);
}

TEST_F(LoadingScreenTest, TheFirstOverlayWinsAndADyingOneLeavesTheLoader) {
    UI_LoadingOverlay& first = MakeOverlay();
    UI_LoadingOverlay& second = MakeOverlay(true, "Other");
    EXPECT_TRUE(first.GetGameObject().IsPersistent());
    EXPECT_EQ(second.GetGameObject().Name(), "Other");
    // A show restarts the bar of the view it reaches.
    first.SetProgressImmediate(0.5f);
    // Both bars start at 0.5, so whichever falls to 0 is the view the loader knows.
    second.SetProgressImmediate(0.5f);
    Loader::Show(halvicorn::LoadingType::Splash);
    EXPECT_FLOAT_EQ(first.DisplayedProgress(), 0);
    EXPECT_FLOAT_EQ(second.DisplayedProgress(), 0.5f);

    engine::SceneGraph::Destroy(&first.GetGameObject());
    // Lets the destruction take effect before the next show.
    Frame();
    Loader::Show(halvicorn::LoadingType::SceneLoad);  // must not reach the freed view
    // The second overlay does not take over by itself when the first one dies; it has to be
    // ensured, as the next lines do.
    EXPECT_FLOAT_EQ(second.DisplayedProgress(), 0.5f);
    EXPECT_EQ(LoadingScreen::EnsureStartupOverlay("LoadingCanvas", 10000), &second.GetGameObject());
    EXPECT_FLOAT_EQ(second.DisplayedProgress(), 0);  // registered and brought to the shown state
}

// Covers both ways to bring the visible bar to a value: at once, and by waiting with a time limit.
// No frame runs before the first checks, so the jump to 0.6 cannot come from easing.
TEST_F(LoadingScreenTest, DisplayedProgressSnapsAndTheWaitGivesUpAfterItsLimit) {
    UI_LoadingOverlay& view = MakeOverlay();
    LoadingFlow::Show();
    LoadingScreen::SetDisplayedProgressAtLeast(0.6f);
    EXPECT_FLOAT_EQ(view.DisplayedProgress(), 0.6f);
    // A lower request changes neither the loader's target nor the visible bar; both stay at 0.6.
    LoadingScreen::SetDisplayedProgressAtLeast(0.2f);
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.6f);
    EXPECT_FLOAT_EQ(view.DisplayedProgress(), 0.6f);

    // A bar that does not move (its object is off) is waited for up to the limit, then snapped.
    view.GetGameObject().SetActive(false);
    const auto run = Host().StartRoutine(LoadingScreen::WaitForDisplayedProgress(0.9f, 0.5f));
    // The target rises as soon as the routine starts, ahead of the visible bar.
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.9f);
    Seconds(0.45);
    EXPECT_TRUE(engine::RoutineRunner::IsRunning(run));
    EXPECT_FLOAT_EQ(view.DisplayedProgress(), 0.6f);
    // Brings the total to 0.55 s, past the limit of 0.5 s, so the bar has been snapped from 0.6 to
    // 0.9 and the routine has ended.
    Seconds(0.1);
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(run));
    EXPECT_FLOAT_EQ(view.DisplayedProgress(), 0.9f);
}

TEST_F(LoadingScreenTest, BootProgressShowsTheSplashOnTheFirstStepAndFollowsTheRunner) {
    UI_LoadingOverlay& view = MakeOverlay();
    Record(view);
    LoadingScreen::AttachBootProgress();
    LoadingScreen::AttachBootProgress();  // once per boot

    std::vector<float> seen;
    // Runs inside the steps, so it sees the loader while the boot is still under way. Step A sees
    // 0.02; step C sees 0.02 + 0.28 * 2/4 = 0.16, because the failed B counts as done.
    const auto check = [&] {
        EXPECT_TRUE(Loader::IsShowing());
        EXPECT_TRUE(LoadingScreen::IsOverlayVisible());
        EXPECT_EQ(CanvasOf(view).SortingOrder(), 10000);
        EXPECT_FLOAT_EQ(Loader::Progress(), LoadingFlow::BootProgress(halvicorn::Boot::Progress()));
        seen.push_back(Loader::Progress());
    };
    Boot({std::make_shared<Step>("A", check), std::make_shared<Step>("B", [] { throw std::runtime_error("x"); }),
          std::make_shared<Step>("C", check), std::make_shared<Step>("D", check)});

    // One show, although progress was attached twice.
    EXPECT_EQ(recorder_.shows, std::vector<std::string>{"Splash"});
    EXPECT_EQ(seen.front(), 0.02f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.30f);

    // Detached at the end: a later run leaves the bar alone, and a new attach follows again.
    Loader::Hide();
    recorder_.shows.clear();
    Boot({std::make_shared<Step>("E", [] {})});
    EXPECT_FALSE(Loader::IsShowing());
    LoadingScreen::AttachBootProgress();
    Boot({std::make_shared<Step>("F", [] {})});
    EXPECT_EQ(recorder_.shows, std::vector<std::string>{"Splash"});
}

// Starts with the bar at the end of the boot's share, 0.30, and follows the loading scene as it
// takes the bar from 0.35 to 0.65 and activates the next scene.
TEST_F(LoadingScreenTest, TheLoadingSceneSwitchesToTheNextSceneOverItsShareOfTheBar) {
    RegisterScenes();
    Record(SceneOverlay());
    LoadingFlow::Show(halvicorn::LoadingType::Splash);
    LoadingFlow::SetAtLeast(LoadingFlow::BootEnd);
    engine::SceneManager::LoadScene("Loading");
    EXPECT_EQ(CanvasOf(SceneOverlay()).SortingOrder(), 10000);
    // Drops the boot's values, so the first one recorded from here belongs to the scene switch.
    recorder_.progress.clear();

    FramesUntilActive("Main");
    // Extra frames after the switch, so that a late change to the bar would show up in the last
    // value.
    Frames(3);

    const std::vector<float>& bar = recorder_.progress;
    ASSERT_GE(bar.size(), 3u);
    EXPECT_FLOAT_EQ(bar.front(), 0.35f);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // A value strictly between the two ends shows that the bar follows the load and does not jump
    // from 0.35 to 0.65.
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](float p) { return p > 0.36f && p < 0.64f; }));
    EXPECT_FLOAT_EQ(bar.back(), 0.65f);
    EXPECT_EQ(recorder_.shows, std::vector<std::string>{"Splash"});  // the boot's loader goes on
    EXPECT_NE(engine::GameObject::Find("LoadingCanvas"), nullptr);   // persistent overlay
}

class PreparingField final : public engine::Component {
public:
    bool IsPreparing() const { return frames < 4; }
    float PrepareProgress() const { return static_cast<float>(frames) / 4; }
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

// Walks through a whole start in order: boot steps, scene switch, main phases, module wait, fill
// and hide. The recorder is attached before the first step, so one sorted list proves that no
// stage pulls the bar back below an earlier one.
TEST_F(LoadingScreenTest, TheBarNeverGoesDownFromTheFirstBootStepToTheHiddenOverlay) {
    RegisterScenes();
    Record(SceneOverlay());
    LoadingScreen::AttachBootProgress();
    Boot({std::make_shared<Step>("A", [] {}), std::make_shared<Step>("B", [] {}),
          std::make_shared<Step>("C", [] { LoadingFlow::SetAtLeast(LoadingFlow::BootProgress(0.4f)); }),
          std::make_shared<Step>("Enter", [] { engine::SceneManager::LoadScene("Loading"); })});
    FramesUntilActive("Main");
    Frames(2);

    // The main scene is empty here, so the test raises the phases itself in the order listed.
    for (float phase :
         {LoadingFlow::MainStart, LoadingFlow::MainBound, LoadingFlow::MainCoreManagers,
          LoadingFlow::MainContentManagers, LoadingFlow::MainReady, LoadingFlow::HudBound, LoadingFlow::HudReady,
          LoadingFlow::ContentSwitchStart, LoadingFlow::ContentClearDone, LoadingFlow::ContentResourcesDone})
        LoadingFlow::SetAtLeast(phase);
    auto& field = engine::GameObject::Create("Field").AddComponent<PreparingField>();
    const auto wait = Host().StartRoutine(
        LoadingFlow::WaitForModuleReady(engine::Ref<PreparingField>(&field), LoadingFlow::InitialContentStart));
    while (engine::RoutineRunner::IsRunning(wait)) Frame();
    const auto fill = Host().StartRoutine(LoadingFlow::FillVisibleToComplete());
    while (engine::RoutineRunner::IsRunning(fill)) Frame();
    // Completes the initial loading as well as hiding the overlay, as the last check confirms.
    LoadingFlow::Hide(true);

    const std::vector<float>& bar = recorder_.progress;
    ASSERT_FALSE(bar.empty());
    EXPECT_FLOAT_EQ(bar.front(), 0.02f);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    // Sorting alone would also accept a bar that skips stages, so these marks must each appear.
    // The tolerance absorbs float rounding.
    for (float mark : {0.30f, 0.35f, 0.65f, 0.66f, 0.80f, 0.96f, 1.0f})
        EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [&](float p) { return std::abs(p - mark) < 1e-5f; })) << mark;
    EXPECT_EQ(recorder_.shows, std::vector<std::string>{"Splash"});
    EXPECT_FALSE(Loader::IsShowing());
    EXPECT_FALSE(LoadingScreen::IsOverlayVisible());
    EXPECT_TRUE(UI_LoadingOverlay::IsInitialLoadingCompleted());
}

// Points the engine's resources at a temporary folder, so a test decides which templates exist by
// writing them.
class ForceUpdatePopupTest : public LoadingScreenTest {
protected:
    void SetUp() override {
        LoadingScreenTest::SetUp();
        engine::Resources::SetRoot(assets_.Path());
    }
    void WriteTemplate(const std::string& path, const std::string& json) {
        const auto file = assets_.Path() / (path + ".json");
        // The parent folders have to exist first, because opening an output stream does not create
        // them.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test asks for it.
        std::ofstream(file) << json;
    }

    testing_support::TempFolder assets_;
};

// A missing event system and a missing popup are logged separately by the same call, so the first
// does not stop the search for the second.
TEST_F(ForceUpdatePopupTest, MissingTemplatesAndViewAreReported) {
    engine::LogCapture log;
    EXPECT_FALSE(LoadingScreen::ShowForceUpdatePopup());
    EXPECT_EQ(log.Count("[ForceUpdate] UI_EventSystem prefab not found."), 1);
    EXPECT_EQ(log.Count("[ForceUpdate] UI_Popup_Force_Update prefab not found."), 1);

    WriteTemplate("Prefabs/UI/Popup/UI_Popup_Force_Update", R"({"name": "Popup"})");
    // The template is found now, although the first call missed it: unlike the event system's, a
    // miss of the popup is not remembered. It has no view component, which is the next error.
    EXPECT_FALSE(LoadingScreen::ShowForceUpdatePopup());
    EXPECT_EQ(log.Count("[ForceUpdate] UI_Popup_Force_Update component is missing."), 1);
}

TEST_F(ForceUpdatePopupTest, TheEventSystemTemplateComesThroughTheSharedResourceCache) {
    engine::LogCapture log;
    EXPECT_FALSE(LoadingScreen::ShowForceUpdatePopup());
    WriteTemplate("Prefabs/UI/UI_EventSystem", R"({"components": [{"type": "EventSystem"}]})");
    // The template exists by now, but the cache still answers with the earlier miss, so the
    // message is logged a second time.
    EXPECT_FALSE(LoadingScreen::ShowForceUpdatePopup());
    EXPECT_EQ(log.Count("[ForceUpdate] UI_EventSystem prefab not found."), 2) << "a miss is remembered";
    EXPECT_EQ(engine::GameObject::Find("EventSystem"), nullptr);

    ResourceManager::SharedResources().Clear();
    // The result stays false because no popup template was written, yet the event system is
    // created.
    EXPECT_FALSE(LoadingScreen::ShowForceUpdatePopup());
    EXPECT_NE(engine::GameObject::Find("EventSystem"), nullptr);
}

// Shows the popup twice with both templates present. The second call must find the first popup
// again, which the show count of 2 and the single root object prove together.
TEST_F(ForceUpdatePopupTest, ThePopupShowsAboveTheBootOverlayAndIsReused) {
    WriteTemplate("Prefabs/UI/UI_EventSystem", R"({"components": [{"type": "EventSystem"}]})");
    WriteTemplate("Prefabs/UI/Popup/UI_Popup_Force_Update", R"({"components": [{"type": "FakeForceUpdatePopup"}]})");
    EXPECT_TRUE(LoadingScreen::ShowForceUpdatePopup());
    EXPECT_TRUE(LoadingScreen::ShowForceUpdatePopup());

    engine::GameObject* eventSystem = engine::GameObject::Find("EventSystem");
    ASSERT_NE(eventSystem, nullptr);
    EXPECT_TRUE(eventSystem->IsPersistent());
    EXPECT_EQ(engine::EventSystem::Current(), eventSystem->GetComponent<engine::EventSystem>());
    engine::GameObject* popup = engine::GameObject::Find("UI_Popup_Force_Update");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsPersistent());
    // One above the 10000 of the boot overlay. The template lists no canvas, so this one is added
    // when the popup is set up.
    EXPECT_EQ(popup->GetComponent<engine::Canvas>()->SortingOrder(), 10001);
    EXPECT_EQ(popup->GetComponent<FakeForceUpdatePopup>()->shows, 2);
    int popups = 0;
    // Adds 1 for a root with the popup's name and 0 for others.
    for (engine::GameObject* root : engine::SceneGraph::Roots()) popups += root->Name() == "UI_Popup_Force_Update";
    EXPECT_EQ(popups, 1);
}

}  // namespace
}  // namespace quorbit
