// The sleep part over a small HUD on a 1080 x 1920 canvas: the overlay with its cat below the sleep button,
// a main camera, no mode switcher unless the test makes one, and the HUD's 15 Hz tick stepped by hand.
#include "ui/input/HudSleepModeController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/time/ServerTime.h"
#include "core/ui/HudUiObjects.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "framework/ads/Ads.h"
#include "game/ui/hud/FieldlessContentController.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"
#include "support/UiDriver.h"
#include "world/camera/GameplayCamera.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Differs from the sleep colour, so a test can tell whether waking gave the button back its own
// colour.
constexpr engine::Color AuthoredColor{0.2f, 0.4f, 0.6f, 1};
constexpr engine::Vector2 Middle{540, 960};

// Tests use the main flag to tell the gameplay camera from the extra ones, which they add to see
// what sleep does to them.
engine::Camera& AddCamera(std::string name, bool main = false) {
    auto& camera = engine::GameObject::Create(std::move(name)).AddComponent<engine::Camera>();
    camera.isMain = main;
    return camera;
}

class HudSleepModeControllerTest : public testing_support::EngineTest {
protected:
    // Builds the smallest HUD the part can work with. The objects are gathered from the hierarchy
    // first, and the part is initialized from them, so everything it looks for must exist by then.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        // A known rate to come back to: several tests expect 60 again after waking.
        engine::Application::SetTargetFrameRate(60);
        engine::GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        hud_ = &UiDriver::CreateImage("Hud", canvas);
        // Covers the whole canvas, so it must not catch the taps meant for the overlay or the
        // button.
        hud_->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject& overlay = UiDriver::CreateImage("UI_SleepModeView", *hud_);
        overlay.AddComponent<UI_SleepModeView>();
        UiDriver::CreateImage("imgIcon", overlay, {0, 0}, {320, 320}).AddComponent<halvicorn::UI_Image>();
        engine::GameObject& button = UiDriver::CreateImage("btnSleepMode", *hud_, {400, 800}, {120, 120});
        button.AddComponent<engine::Button>();
        button_ = &button.AddComponent<halvicorn::UI_Button>();
        button_->SetColor(AuthoredColor);
        camera_ = &AddCamera("Camera", true);
        Frame();
        objects_.Initialize(hud_);
        part_.Initialize(objects_);
    }
    void TearDown() override {
        // Comes before the engine is torn down, because the part holds handlers on shared events
        // and may have cameras switched off. A test may have disposed the part already, so a
        // second Dispose has to be harmless.
        part_.Dispose();
        EngineTest::TearDown();
    }

    // The HUD's ticks over the seconds, each after a frame of 1/15 s.
    void Run(double seconds) {
        // Rounds to whole ticks: 299 s is 4485 ticks, 1.5 s is 22.5 and becomes 23, and a value
        // such as 5.0 / 15 gives exactly 5.
        for (long tick = std::lround(seconds * 15); tick > 0; --tick) {
            Frame(1.0 / 15);
            part_.Tick();
        }
    }
    // The report reaches the stream in the next frame; the tick after it reads what was observed.
    void Report(const std::function<void()>& report) {
        report();
        Frame();
        part_.Tick();
    }
    static bool OverlayShown() { return UiDriver::IsActive("Canvas/Hud/UI_SleepModeView"); }
    static std::string CatShown() {
        const engine::SpriteHandle sprite =
            UiDriver::Require("Canvas/Hud/UI_SleepModeView/imgIcon").GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->name : "";
    }

    UiDriver driver_;
    engine::GameObject* hud_ = nullptr;
    halvicorn::UI_Button* button_ = nullptr;
    engine::Camera* camera_ = nullptr;
    HudUiObjects objects_;
    HudSleepModeController part_;
};

// The limit is 300 s. After 299 s the game is still awake, and the further 1.5 s takes it just
// past the limit.
TEST_F(HudSleepModeControllerTest, FiveMinutesWithoutInputPutTheIdleStageToSleep) {
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_FALSE(OverlayShown());
    Run(299);
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
    Run(1.5);
    EXPECT_TRUE(HudSleepModeController::IsSleeping());
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(button_->Color(), HudSleepModeController::SleepModeColor);
    EXPECT_EQ(engine::Application::TargetFrameRate(), HudSleepModeController::SleepTargetFrameRate);
    EXPECT_FALSE(camera_->Enabled());
}

TEST_F(HudSleepModeControllerTest, InputFromAPlayerRestartsTheFiveMinutesAndTypedTextDoesNot) {
    struct Case {
        const char* name;
        std::function<void()> report;
        bool restarts;
    };
    const Case cases[] = {
        {"Tap",
         [] {
             engine::Input::PointerDown(0, {100, 100});
             engine::Input::PointerUp(0, {100, 100});
         },
         true},
        {"MouseMove",
         [] {
             engine::Input::PointerMove(engine::Input::MouseLeft, {100, 100});
         },
         true},
        {"Wheel",
         [] {
             engine::Input::Scroll({100, 100}, {0, 1});
         },
         true},
        {"Key", [] { engine::Input::KeyDown("Space"); }, true},
        {"GamepadButton", [] { engine::Input::KeyDown("ButtonSouth", engine::InputDevice::Gamepad); }, true},
        {"TypedText", [] { engine::Input::TypeText("a"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 200 s and 199 s together exceed the 300 s limit, but neither does alone. The game is
        // therefore awake at the end only if the report in between restarted the count.
        Run(200);
        Report(c.report);
        Run(199);
        EXPECT_EQ(HudSleepModeController::IsSleeping(), !c.restarts);
        // Releasing a key counts as input too. It wakes the game after the typed text case, where
        // sleep set in long enough ago for the guard to be over.
        Report([] { engine::Input::KeyUp("Space"); });  // awake and counting afresh for the next case
    }
}

TEST_F(HudSleepModeControllerTest, TheButtonSleepsAtOnceAndAKeyWakesItOnlyAfterTheGuard) {
    // Each round starts and ends awake, so the second device goes through the same steps as the
    // first.
    for (const engine::InputDevice device : {engine::InputDevice::Keyboard, engine::InputDevice::Gamepad}) {
        driver_.Click("Canvas/Hud/btnSleepMode");
        ASSERT_TRUE(HudSleepModeController::IsSleeping());
        // The tap that put the game to sleep was itself seen as input. Without the guard this tick
        // would take it as a reason to wake at once.
        part_.Tick();
        EXPECT_TRUE(HudSleepModeController::IsSleeping()) << "the tap's own input";
        // Only one short frame has passed since falling asleep, so the key is still inside the
        // guard and is ignored.
        Report([device] { engine::Input::KeyDown("Enter", device); });
        EXPECT_TRUE(HudSleepModeController::IsSleeping()) << "within 0.15 s";
        // Carries the time past the guard, so the same key now wakes the game.
        Frame(0.15);
        Report([device] { engine::Input::KeyDown("Enter", device); });
        EXPECT_FALSE(HudSleepModeController::IsSleeping());
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(button_->Color(), AuthoredColor);
    }
}

TEST_F(HudSleepModeControllerTest, ATapOnTheOverlayWakesOnItsReleaseAndNotBefore) {
    part_.Toggle();
    ASSERT_TRUE(OverlayShown());
    // Goes past the 0.15 s guard first, so that what keeps the game asleep below is the missing
    // release and not the guard.
    Frame(0.2);
    Report([] { engine::Input::PointerDown(0, Middle); });
    Run(1);
    EXPECT_TRUE(HudSleepModeController::IsSleeping()) << "a held finger is no observed input while asleep";
    engine::Input::PointerUp(0, Middle);
    // No tick of the part follows before the check, so the waking comes from the overlay's own
    // click and not from the input read in Tick.
    Frame();
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(camera_->Enabled());
}

TEST_F(HudSleepModeControllerTest, AnotherModeWakesTheGameAndTheIdleStageComesBackWithAFreshFiveMinutes) {
    // A mode switcher over assets with the Content rows alone, on a trusted server day.
    testing_support::AssetFolder assets;
    // Takes the shipped rows, so the modes are the game's own, while no other data table is there
    // to have an effect.
    std::ifstream shipped(std::filesystem::path(QUORBIT_ASSETS_DIR) / "Data/Content.csv");
    assets.Set("Data/Content", std::string(std::istreambuf_iterator<char>(shipped), {}), ".csv");
    assets.Use();
    GameData::SetSource(std::make_shared<LocalGameDataSource>());
    GameData::Load<ContentRow>("Content");
    auto clock = std::make_shared<testing_support::FakeServerTime>();
    clock->now = 1'767'000'000;
    ServerTime::SetSource(clock);
    testing_support::FieldlessContentController content;

    part_.Toggle();
    content.Play(ContentType::Boss);
    ASSERT_EQ(content->CurrentContent(), ContentType::Boss);
    // The part notices the change of mode in its tick. It then wakes the game, hides the sleep
    // button and restores the frame rate.
    part_.Tick();
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
    EXPECT_FALSE(UiDriver::IsActive("Canvas/Hud/btnSleepMode"));
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    // Off the idle stage the toggle does nothing, and the 400 s that follow, well over the limit,
    // bring no sleep either.
    part_.Toggle();
    EXPECT_FALSE(HudSleepModeController::IsSleeping()) << "no sleep off the idle stage";
    Run(400);
    EXPECT_FALSE(HudSleepModeController::IsSleeping());

    content->ExitToDefault();
    content.Settle();
    // The count starts at the return to the idle stage: had the 400 s before it counted, the game
    // would be asleep by now.
    Run(299);
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Hud/btnSleepMode"));
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
    Run(1.5);
    EXPECT_TRUE(HudSleepModeController::IsSleeping());
}

TEST_F(HudSleepModeControllerTest, WakingRestoresExactlyTheFrameRateSetBeforeSleeping) {
    // The rate has to be remembered, not assumed: 30 and 48 differ from the fixture's 60, and -1
    // must come back as it is instead of being replaced by a usable rate.
    for (const int before : {60, 30, 48, -1}) {
        engine::Application::SetTargetFrameRate(before);
        part_.Toggle();
        EXPECT_EQ(engine::Application::TargetFrameRate(), 15);
        // No time passes between the two toggles, so waking by the toggle is not subject to the
        // guard that holds back keys.
        part_.Toggle();
        EXPECT_EQ(engine::Application::TargetFrameRate(), before);
    }
}

TEST_F(HudSleepModeControllerTest, CamerasStayOffWhileAsleepAndTheOnesSwitchedOffComeBack) {
    // Off before the sleep, so waking must leave it off. Only cameras that the part itself
    // switched off may come back on.
    engine::Camera& keptOff = AddCamera("KeptOff");
    keptOff.SetEnabled(false);
    engine::Camera& doomed = AddCamera("Doomed");
    GameplayCamera::Reset();

    part_.Toggle();
    EXPECT_TRUE(engine::Camera::AllCameras().empty());
    EXPECT_EQ(GameplayCamera::Main(), camera_) << "gameplay keeps its camera with every camera off";
    // Added and switched on during sleep, so it is missing from whatever was switched off at the
    // start. The next tick has to catch it, and waking has to restore it as well.
    engine::Camera& late = AddCamera("Late");
    // Destroyed while it is among the cameras to be restored, so waking must pass over it without
    // touching it.
    engine::SceneGraph::Destroy(&doomed.GetGameObject());
    Frame();
    part_.Tick();
    EXPECT_FALSE(late.Enabled()) << "switched off within a tick";

    part_.Toggle();
    EXPECT_TRUE(camera_->Enabled());
    EXPECT_TRUE(late.Enabled());
    EXPECT_FALSE(keptOff.Enabled());
}

// A picture lasts 0.4 s, which is six ticks. The checks fall after 5, 7 and 14 ticks, or 0.33,
// 0.47 and 0.93 s, each at least one tick away from a change so that rounding cannot tip them. The
// last one shows the cycle back at its first picture.
TEST_F(HudSleepModeControllerTest, TheCatChangesFrameEveryFourTenthsOfASecond) {
    part_.Toggle();
    EXPECT_EQ(CatShown(), "Image_Battle_1");
    Run(5.0 / 15);
    EXPECT_EQ(CatShown(), "Image_Battle_1");
    Run(2.0 / 15);
    EXPECT_EQ(CatShown(), "Image_Battle_2");
    Run(7.0 / 15);
    EXPECT_EQ(CatShown(), "Image_Battle_1");
}

TEST_F(HudSleepModeControllerTest, ARewardedAdvertWakesTheGameAndOtherAdvertsDoNot) {
    part_.Toggle();
    for (const halvicorn::AdType type :
         {halvicorn::AdType::Banner, halvicorn::AdType::Interstitial, halvicorn::AdType::AppOpen}) {
        // Raised directly and checked without a tick, so the part has to react inside the handler.
        halvicorn::Ads::OnDisplayed().Raise(type, "placement");
        EXPECT_TRUE(HudSleepModeController::IsSleeping());
    }
    halvicorn::Ads::OnDisplayed().Raise(halvicorn::AdType::Rewarded, "placement");
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
}

TEST_F(HudSleepModeControllerTest, WithoutTheButtonTheGameNeverSleeps) {
    // The part was initialized with the button in SetUp, so it is disposed before the HUD is
    // changed under it and initialized again.
    part_.Dispose();
    engine::LogCapture log;
    engine::SceneGraph::Destroy(&button_->GetGameObject());
    Frame();
    // The objects are gathered again only after the frame has finished the destruction, so the
    // button is really absent from them.
    objects_.Initialize(hud_);
    part_.Initialize(objects_);
    EXPECT_TRUE(log.Contains("[HudSleepModeController] Missing btnSleepMode."));
    // Past the 300 s limit. Without a button the part sets up none of its watching, which also
    // keeps it from falling asleep by itself.
    Run(301);
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
    EXPECT_EQ(engine::Input::EventReported().Count(), 0u) << "no input is watched";
}

TEST_F(HudSleepModeControllerTest, ThePartLeavesNoHandlerBehind) {
    // Disposing while asleep is the harder case: the part has to wake the game, with its frame
    // rate and cameras, before it lets go.
    part_.Toggle();
    part_.Dispose();
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(camera_->Enabled());
    driver_.Click("Canvas/Hud/btnSleepMode");
    EXPECT_FALSE(HudSleepModeController::IsSleeping()) << "the button no longer reaches the part";

    {
        // Leaves the scope asleep and without a Dispose, so its destructor alone has to wake the
        // game and remove the handlers.
        HudSleepModeController undisposed;
        undisposed.Initialize(objects_);
        undisposed.Toggle();
    }
    EXPECT_FALSE(HudSleepModeController::IsSleeping()) << "a part dropped undisposed wakes the game";
    // Zero handlers on both shared events means that neither the disposed part nor the dropped one
    // can still be called.
    EXPECT_EQ(engine::Input::EventReported().Count(), 0u);
    EXPECT_EQ(halvicorn::Ads::OnDisplayed().Count(), 0u);
    driver_.Click("Canvas/Hud/btnSleepMode");
    EXPECT_FALSE(HudSleepModeController::IsSleeping());
}

}  // namespace
}  // namespace quorbit
