// The upgrade buttons over a 1080 x 1920 canvas, tapped and held through the input stream, with the part
// ticked every frame as the HUD ticks it.
#include "ui/hud/HudUpgradeButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/save/ProcessPlayerData.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/UI_MaskedProgressBar.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "progression/Upgrades.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "support/UpgradeButtonsHud.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Runs a callback from its own Update, once for each frame. An empty callback is skipped, because
// AddComponent returns the ticker before Build has assigned one.
class FrameTicker final : public engine::Component {
public:
    std::function<void()> tick;

protected:
    void Update() override {
        if (tick) tick();
    }
};

// Raises where a message containing the text is logged.
class ThrowingLogSink final : public engine::ILogSink {
public:
    // Registration lasts exactly as long as the object, and the destructor also runs while an
    // exception unwinds, so the log never keeps a pointer to a dead sink.
    explicit ThrowingLogSink(std::string text) : text_(std::move(text)) { engine::Log::AddSink(this); }
    ~ThrowingLogSink() override { engine::Log::RemoveSink(this); }

    void Write(const engine::LogEntry& entry) override {
        // The exception leaves through the log call into the code that logged, which makes an
        // ordinary error message a way to break off that code halfway.
        if (entry.message.find(text_) != std::string::npos) throw std::runtime_error(entry.message);
    }

private:
    std::string text_;
};

constexpr engine::Vector3 TextScale = testing_support::UpgradeButtonsHud::TextScale;
constexpr engine::Color UpgradeTextColor{0.5f, 0.6f, 0.7f, 1};

class HudUpgradeButtonsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        root_ = &testing_support::UpgradeButtonsHud::Create();
        area_ = root_->FindChild("Bottom_UpgradeArea");
        // The colour is set before the part is initialised, so the part meets it as the text's
        // resting colour. The pop test later expects exactly this colour back.
        Text(Attack(), "txtUpgrade").SetColor(UpgradeTextColor);
    }
    void TearDown() override {
        // The part is disposed before the base class tears down, while the buttons it is bound to
        // are still there.
        part_.Dispose();
        EngineTest::TearDown();
    }

    // Indexes the HUD and initialises the part, ticked from now on every frame.
    void Build() {
        // The index must be filled first, because the part finds its buttons through it.
        hud_.Initialize(root_);
        part_.Initialize(hud_);
        // The ticker goes on calling FrameTick after a test disposes the part, so a disposed part
        // has to bear being ticked.
        root_->AddComponent<FrameTicker>().tick = [this] { part_.FrameTick(); };
        Frame();
    }

    static engine::GameObject& Attack() { return UiDriver::Require("Hud/Bottom_UpgradeArea/UI_Button_Upgrade_Attack"); }
    static halvicorn::UI_Text& Text(engine::GameObject& button, const std::string& name) {
        return *button.FindChild(name)->GetComponent<halvicorn::UI_Text>();
    }
    static halvicorn::UI_Text& Cost() { return Text(Attack(), "txtGold"); }
    static float CostX() { return engine::RectTransform::Of(Cost().GetGameObject()).AnchoredPosition().x; }
    static std::string FillSprite() {
        const auto sprite =
            Attack().FindChild("ProgressMask")->FindChild("imgFill")->GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->name : "none";
    }
    static engine::GameObject& Sweep() { return *Attack().FindChild("imgUpgradeEffect"); }
    static engine::Vector3 Scale() { return Attack().GetTransform().LocalScale(); }
    // The largest scale the button shows over the seconds.
    static float LargestScaleOver(double seconds) {
        // At 60 frames a second, 0.7 seconds are 42 samples. A result of exactly 1 means the
        // button never grew past its resting size.
        float largest = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            UiDriver::Frames(1);
            largest = std::max(largest, Scale().x);
        }
        return largest;
    }
    static int AttackLevel() { return Upgrades::GoldLevel(UpgradeId::Attack); }
    static void SetGold(long amount) { GoldWallet::Set(BigNumber::FromLong(amount), "test"); }

    engine::GameObject* root_ = nullptr;
    engine::GameObject* area_ = nullptr;
    HudUiObjects hud_;
    HudUpgradeButtons part_;
    UiDriver driver_;
};

TEST_F(HudUpgradeButtonsTest, ATapBuysOneAndAHoldBuysAtTheDelayThenEveryIntervalSwallowingItsClick) {
    struct Case {
        double held;
        int levels;
    };
    // At 60 Hz the first repeat lands on frame 21 or 22, then every fifth frame; the hold lengths keep clear
    // of the frames where that rounding would change the count.
    Build();
    // 0.2 seconds are 12 frames, too few for a repeat, so the click on release buys the one level.
    // 0.55 seconds are 33 frames with repeats near 21, 26 and 31, and 0.95 seconds are 57 frames
    // with eight repeats. The release adds nothing there; otherwise the counts would be 4 and 9.
    for (const Case c : {Case{0.2, 1}, Case{0.55, 3}, Case{0.95, 8}}) {
        SCOPED_TRACE(c.held);
        Upgrades::ResetGoldLevels();
        SetGold(1'000'000'000);
        driver_.PressAndHold(Attack(), c.held);
        EXPECT_EQ(AttackLevel(), c.levels);
    }
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::GoldGain), 0);
    EXPECT_EQ(Text(Attack(), "txtLevel").Text(), "Lv.8");
}

TEST_F(HudUpgradeButtonsTest, LongFramesBuyOnceEachAndTheSurplusIsNotCarriedOver) {
    Build();
    SetGold(1'000'000'000);
    const engine::Vector2 at = UiDriver::CenterOf(Attack());
    engine::Input::PointerDown(0, at);
    // Each half-second frame is longer than the delay and spans several repeat intervals, yet buys
    // one level. Three frames give 3, and time left over from one frame does not buy more in the
    // next.
    Frames(3, 0.5);
    EXPECT_EQ(AttackLevel(), 3);
    engine::Input::PointerUp(0, at);
    Frame();
    // The release adds no fourth level, because a hold that has bought swallows its click.
    EXPECT_EQ(AttackLevel(), 3);
}

TEST_F(HudUpgradeButtonsTest, AFailedRepeatShakesTheCostAndEndsTheHoldAndTheClickStillTries) {
    Build();
    // The first level costs 25, so the first repeat fails with 10 gold.
    SetGold(10);
    const float origin = CostX();
    const engine::Vector2 at = UiDriver::CenterOf(Attack());
    engine::Input::PointerDown(0, at);
    Frame();
    // The first repeat comes at about frame 21, so after 24 or so the shake is under way and the
    // cost text is off its place.
    Seconds(0.4);
    EXPECT_GT(CostX(), origin);
    Seconds(0.5);
    // Being exactly back at the start also shows that no later repeat has begun another shake.
    EXPECT_EQ(CostX(), origin);
    EXPECT_EQ(Cost().Color(), UI_Button_Upgrade::CostCannotUpgradeColor);

    SetGold(1'000'000'000);  // the ended hold does not come back
    Seconds(0.5);
    EXPECT_EQ(AttackLevel(), 0);
    engine::Input::PointerUp(0, at);
    Frame();
    // The failed repeat bought nothing and so did not swallow the click; the release on the button
    // makes its own attempt, which now succeeds.
    EXPECT_EQ(AttackLevel(), 1);
}

// Each row takes away the release or the button in its own way and later puts things right again.
// The hold must end for good, not merely pause, so the level is checked both during the loss and a
// second after the restore.
TEST_F(HudUpgradeButtonsTest, AHoldEndsWhenItsReleaseIsLost) {
    struct Case {
        const char* cause;
        std::function<void()> lose;
        std::function<void()> restore;
    };
    engine::EventSystem* events = engine::EventSystem::Current();
    auto interactable = [](bool on) { Attack().GetComponent<engine::Button>()->SetInteractable(on); };
    const std::vector<Case> cases = {
        {"focus", [] { engine::Application::SetFocused(false); }, [] { engine::Application::SetFocused(true); }},
        {"pause", [] { engine::Application::SetPaused(true); }, [] { engine::Application::SetPaused(false); }},
        {"area hidden", [this] { area_->SetActive(false); }, [this] { area_->SetActive(true); }},
        {"not interactable", [&] { interactable(false); }, [&] { interactable(true); }},
        {"released unheard",
         [events] {
             // The event system goes off before the pointer goes up, so the release happens in the
             // input without the button being told.
             events->SetEnabled(false);
             engine::Input::PointerUp(0, UiDriver::CenterOf(Attack()));
         },
         [events] { events->SetEnabled(true); }},
    };
    Build();
    SetGold(1'000'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        Upgrades::ResetGoldLevels();
        const engine::Vector2 at = UiDriver::CenterOf(Attack());
        engine::Input::PointerDown(0, at);
        // 0.2 seconds is shorter than the delay before the first repeat, so no level has been
        // bought when the loss comes.
        Seconds(0.2);
        c.lose();
        Seconds(1);
        EXPECT_EQ(AttackLevel(), 0);
        c.restore();
        Seconds(1);
        EXPECT_EQ(AttackLevel(), 0);
        // Cancelling clears the pointer without a click, so that the next row starts with nothing
        // pressed and no extra level.
        engine::Input::PointerCancel(0);
        Frame();
    }
    // The same hold with nothing lost keeps buying.
    Upgrades::ResetGoldLevels();
    engine::Input::PointerDown(0, UiDriver::CenterOf(Attack()));
    Seconds(1.2);
    // With the first repeat near frame 21 and one every fifth frame after it, about eleven fit
    // into 1.2 seconds, so the bound of five leaves ample room.
    EXPECT_GT(AttackLevel(), 5);
}

TEST_F(HudUpgradeButtonsTest, WithoutANextLevelTheButtonIsNotInteractableEmptyAndStill) {
    // The largest int has no successor, so this level has no next one. It is set before Build so
    // that the first refresh already meets it.
    ProcessPlayerData().UpgradeLevels.Set(Upgrades::Key(UpgradeId::Attack), std::numeric_limits<int>::max());
    SetGold(1'000'000'000);
    Build();
    EXPECT_FALSE(Attack().GetComponent<engine::Button>()->Interactable());
    // The gold button is the control: only the upgrade at its limit is switched off, not the whole
    // row.
    EXPECT_TRUE(UiDriver::Find("Hud/Bottom_UpgradeArea/UI_Button_Upgrade_Gold")
                    ->GetComponent<engine::Button>()
                    ->Interactable());
    EXPECT_EQ(FillSprite(), "Btn_Sky");
    // The wallet could pay for a great deal, so the button stays still for want of a next level
    // and not for want of gold.
    EXPECT_EQ(LargestScaleOver(0.7), 1);
    EXPECT_EQ(Attack().GetComponent<UI_MaskedProgressBar>()->Value(), 0);
    driver_.Click(Attack());
    EXPECT_EQ(AttackLevel(), std::numeric_limits<int>::max());
}

TEST_F(HudUpgradeButtonsTest, GoldPassingTheCostSwitchesSpriteColourAndPulseInOneRefresh) {
    SetGold(10);  // each first level costs 25
    Build();
    EXPECT_EQ(FillSprite(), "Btn_Sky");
    EXPECT_EQ(Cost().Color(), UI_Button_Upgrade::CostCannotUpgradeColor);
    EXPECT_EQ(LargestScaleOver(0.7), 1);
    EXPECT_FALSE(Sweep().ActiveSelf());

    // A change that leaves what is shown alone writes nothing.
    Text(Attack(), "txtLevel").SetText("untouched");
    // 11 gold is still short of 25, so the button looks the same as before. The odd label is a
    // probe: a refresh that wrote the level text would overwrite it.
    GoldWallet::Add(1, "test");
    EXPECT_EQ(Text(Attack(), "txtLevel").Text(), "untouched");

    SetGold(30);
    // No frame runs between the wallet change and these checks, so the sprite and the colour must
    // change within the change itself.
    EXPECT_EQ(FillSprite(), "Btn_Green");
    EXPECT_EQ(Cost().Color(), UI_Button_Upgrade::CostCanUpgradeColor);
    // The tolerance is there because the scale is sampled once a frame and may miss the exact peak
    // of the pulse.
    EXPECT_NEAR(LargestScaleOver(0.7), UI_Button_Upgrade::PulseScale, 1e-3f);
    Seconds(0.4);
    // 30 gold against a cost of 25 would be 1.2, but the bar stops at 1.
    EXPECT_NEAR(Attack().GetComponent<UI_MaskedProgressBar>()->Value(), 1, 1e-6f);

    SetGold(10);
    // The pulse must be cut off and the scale put back at once, without waiting for a frame. The
    // bar is read only after 0.4 seconds, by when it shows 10 / 25 = 0.4.
    EXPECT_EQ(Scale(), engine::Vector3::One());
    EXPECT_EQ(FillSprite(), "Btn_Sky");
    Seconds(0.4);
    EXPECT_NEAR(Attack().GetComponent<UI_MaskedProgressBar>()->Value(), 10 / 25.0f, 1e-4f);
}

TEST_F(HudUpgradeButtonsTest, TextPopsInQuickSuccessionRestartFromTheBase) {
    SetGold(1'000'000'000);
    Build();
    halvicorn::UI_Text& upgrade = Text(Attack(), "txtUpgrade");
    driver_.Click(Attack());
    Frames(4);
    // These two checks make sure the second click falls in the middle of the first pop; at rest
    // the test would prove nothing.
    ASSERT_NE(upgrade.GetTransform().LocalScale(), TextScale);
    ASSERT_NE(upgrade.Color(), UpgradeTextColor);

    driver_.Click(Attack());
    EXPECT_EQ(AttackLevel(), 2);
    // The restart first puts the resting scale and colour back. If it took the values from mid-pop
    // as its base, quick taps would leave the text larger or tinted for good.
    EXPECT_EQ(upgrade.GetTransform().LocalScale(), TextScale);
    EXPECT_EQ(upgrade.Color(), UpgradeTextColor);
    Frames(12);
    ASSERT_TRUE(Sweep().ActiveSelf());
    EXPECT_GT(Sweep().GetComponent<engine::Image>()->GetColor().a, 0.5f);
    Seconds(0.5);
    EXPECT_FALSE(Sweep().ActiveSelf());
    EXPECT_EQ(Sweep().GetComponent<engine::Image>()->GetColor().a, 0);
    EXPECT_EQ(upgrade.GetTransform().LocalScale(), TextScale);
    EXPECT_EQ(upgrade.Color(), UpgradeTextColor);
    EXPECT_EQ(Cost().Color(), UI_Button_Upgrade::CostCanUpgradeColor);
    EXPECT_EQ(Text(Attack(), "txtLevel").Text(), "Lv.2");
}

TEST_F(HudUpgradeButtonsTest, AMissingViewIsLoggedAndADisposedPartNeitherBuysNorRefreshes) {
    engine::GameObject& speed = UiDriver::Require("Hud/Bottom_UpgradeArea/UI_Button_Upgrade_Speed");
    engine::SceneGraph::Destroy(speed.GetComponent<UI_Button_Upgrade>());
    // The frame lets the destruction take effect before Build looks for the component.
    Frame();
    engine::LogCapture log;
    SetGold(1'000'000'000);
    Build();
    EXPECT_TRUE(log.Contains("[HudUpgradeButtons] 'UI_Button_Upgrade_Speed' is missing UI_Button_Upgrade."));

    part_.Dispose();
    driver_.Click(Attack());
    EXPECT_EQ(AttackLevel(), 0);
    Text(Attack(), "txtLevel").SetText("untouched");
    // Both the level reset and the drop to 5 gold would change what the button shows, so a handler
    // left behind by Dispose would overwrite the probe text.
    Upgrades::ResetGoldLevels();
    SetGold(5);
    EXPECT_EQ(Text(Attack(), "txtLevel").Text(), "untouched");
}

TEST_F(HudUpgradeButtonsTest, APartThatFailsAfterBindingLeavesNoButtonBuyingOnceDestroyed) {
    // An error while the last button initialises stands in for a level row without a cost, which the
    // formula tables cannot produce; the first two buttons are bound by then.
    engine::GameObject& speed = UiDriver::Require("Hud/Bottom_UpgradeArea/UI_Button_Upgrade_Speed");
    // Without its bar the last button logs an error during Initialize, and the sink below turns
    // that error into an exception.
    engine::SceneGraph::Destroy(speed.GetComponent<UI_MaskedProgressBar>());
    Frame();
    SetGold(1'000'000'000);
    hud_.Initialize(root_);
    {
        const ThrowingLogSink failure("missing UI_MaskedProgressBar");
        // The part is declared after the sink and so is destroyed first. Its destructor alone has
        // to undo the bindings, since Dispose is never called on it.
        HudUpgradeButtons failed;
        EXPECT_THROW(failed.Initialize(hud_), std::runtime_error);
    }
    // A button still bound would pulse here, as there is gold enough, and would buy on the clicks
    // that follow.
    EXPECT_EQ(LargestScaleOver(0.7), 1);
    driver_.Click(Attack());
    driver_.Click(UiDriver::Require("Hud/Bottom_UpgradeArea/UI_Button_Upgrade_Gold"));
    EXPECT_EQ(AttackLevel(), 0);
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::GoldGain), 0);
}

}  // namespace
}  // namespace quorbit
