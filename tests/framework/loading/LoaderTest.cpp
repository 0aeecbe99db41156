/*
 * Checks the process-wide loading screen state and what it tells its listeners and its view. Show,
 * SetProgress and Hide change the static Loader state, raise a visibility event only on a real
 * change, and forward the call to the attached view, whose exceptions are logged and go no
 * further. The last test drives the same path from a running boot. The fixture records the
 * visibility events, the fake view its calls.
 */
#include "framework/loading/Loader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "framework/boot/Boot.h"
#include "framework/boot/BootStep.h"
#include "support/EngineTest.h"

namespace {

using halvicorn::Loader;
using halvicorn::LoadingType;

class RecordingLoaderUI : public halvicorn::ILoaderUI {
public:
    void Show(const std::string& typeKey) override { Record("Show " + typeKey); }
    void SetProgress(float p) override { Record("SetProgress " + std::to_string(p)); }
    void Hide() override { Record("Hide"); }

    std::vector<std::string> calls;
    bool throws = false;

private:
    void Record(std::string call) {
        // The call is stored before the throw, so the list also shows calls that failed.
        calls.push_back(std::move(call));
        if (throws) throw std::runtime_error("view broke");
    }
};

// A step that finishes only when the test sets its result, which lets the boot be held between
// steps.
class WaitingStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override { return done.GetTask(); }
    engine::TaskCompletionSource<void> done;
};

class LoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Loader::OnVisibilityChanged().Add([this](bool visible) { visibility.push_back(visible); });
    }
    std::vector<bool> visibility;
};

TEST_F(LoaderTest, VisibilityChangesOnlyOnRealTransitions) {
    Loader::Hide();
    Loader::Show(LoadingType::SceneLoad);
    Loader::SetProgress(0.5f);
    // A second Show while visible swaps the type, with nullopt becoming Generic, and sets progress
    // back to 0, but raises no second event. The surplus Hide calls, before and after, raise none
    // either.
    Loader::Show(std::nullopt);
    EXPECT_EQ(Loader::CurrentTypeKey(), "Generic");
    EXPECT_FLOAT_EQ(Loader::Progress(), 0.0f);
    Loader::Hide();
    Loader::Hide();
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Loader::CurrentTypeKey());
}

TEST_F(LoaderTest, ProgressIsClamped) {
    RecordingLoaderUI ui;
    Loader::SetUI(&ui);
    for (const auto& [given, stored] : std::vector<std::pair<float, float>>{{1.5f, 1}, {-1, 0}, {0.25f, 0.25f}}) {
        Loader::SetProgress(given);
        EXPECT_FLOAT_EQ(Loader::Progress(), stored);
        // The view receives the clamped value, not the given one, and receives it even though
        // nothing has been shown.
        EXPECT_EQ(ui.calls.back(), "SetProgress " + std::to_string(stored));
    }
}

TEST_F(LoaderTest, LateViewIsBroughtUpToDate) {
    Loader::Show(LoadingType::Network);
    Loader::SetProgress(0.4f);
    RecordingLoaderUI showing;
    // A view attached in mid-load gets Show before SetProgress, so it starts from the current
    // state without waiting for the next change. One attached while hidden gets a single Hide.
    Loader::SetUI(&showing);
    EXPECT_EQ(showing.calls, (std::vector<std::string>{"Show Network", "SetProgress " + std::to_string(0.4f)}));

    Loader::Hide();
    RecordingLoaderUI hidden;
    Loader::SetUI(&hidden);
    EXPECT_EQ(hidden.calls, std::vector<std::string>{"Hide"});
}

TEST_F(LoaderTest, AThrowingViewIsLoggedAndTheStateStillChanges) {
    RecordingLoaderUI ui;
    Loader::SetUI(&ui);
    ui.throws = true;
    engine::LogCapture log;
    Loader::Show(LoadingType::Splash);
    Loader::SetProgress(0.5f);
    Loader::Hide();
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[Halvicorn.Loading] ILoaderUI.Show threw: view broke",
                                  "[Halvicorn.Loading] ILoaderUI.SetProgress threw: view broke",
                                  "[Halvicorn.Loading] ILoaderUI.Hide threw: view broke",
                              }));
    EXPECT_FALSE(Loader::IsShowing());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(LoaderTest, AttachedToTheBootItShowsASplashFollowsProgressAndHides) {
    RecordingLoaderUI ui;
    Loader::SetUI(&ui);
    // Attaching the view while nothing is showing has already sent it a Hide, which would
    // otherwise head the expected list.
    ui.calls.clear();
    auto first = std::make_shared<WaitingStep>();
    auto second = std::make_shared<WaitingStep>();
    // The boot is already waiting on its first step when the loader attaches, so attaching has to
    // pick up a run in progress.
    auto run = halvicorn::Boot::RunAsync({first, second});
    Loader::AttachToBootstrap();
    Loader::AttachToBootstrap();  // once per process: no second set of handlers
    EXPECT_EQ(Loader::CurrentTypeKey(), "Splash");

    // One of two steps done makes the progress 0.5, and the second makes it 1.0, after which the
    // screen hides.
    first->done.SetResult();
    Frames(2);
    second->done.SetResult();
    Frames(2);
    ASSERT_TRUE(run.IsCompleted());
    // The exact list also guards the second attach: doubled handlers would repeat the SetProgress
    // calls.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"Show Splash", "SetProgress " + std::to_string(0.5f),
                                                  "SetProgress " + std::to_string(1.0f), "Hide"}));
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

}  // namespace
