// The HUD's layout by mode, over a fixture HUD with every area, both currency bars and the exit button, a
// fieldless content controller the test switches, the shipped Content rows and a trusted server day.
#include "ui/hud/HudContentExitController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CollectFlightFixture.h"
#include "FieldlessContentController.h"
#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/numbers/BigNumber.h"
#include "core/numbers/HudNumberFormatter.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "core/ui/HudUiObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/UI_Button.h"
#include "modes/invasion/InvasionRunSession.h"
#include "support/FakeServerTime.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;
using Binding = UI_InfoBar::CurrencyBinding;

// The order is that of the digits in Active() and in the expected strings, so an area added or
// moved here changes them all.
constexpr const char* Areas[] = {"Center_PlayerArea",  "Meta_Area",       "IAP_IconArea",
                                 "Bottom_UpgradeArea", "ButtonExit_Area", "UI_InfoBar_Top"};

// Switches are made on the content controller, and the HUD part learns of them in its own Tick. A
// test therefore settles the switch first, ticks, and then reads the layout.
class HudContentExitControllerTest : public testing_support::CollectFlightFixture {
protected:
    void SetUp() override {
        CollectFlightFixture::SetUp();
        const std::filesystem::path table = assets.Path() / "Data/Content.csv";
        std::filesystem::create_directories(table.parent_path());
        // The table has to be in the asset folder before Content is loaded from it.
        std::filesystem::copy_file(std::filesystem::path(QUORBIT_ASSETS_DIR) / "Data/Content.csv", table);
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameData::Load<ContentRow>("Content");
        clock_->now = 1'767'000'000;
        ServerTime::SetSource(clock_);
        // Held in an optional so that the controller is made only now, with the rows loaded and
        // the clock set, and not along with the fixture.
        content_.emplace();

        hud->AddComponent<engine::GraphicRaycaster>();
        UiDriver::CreateCanvas("Taps");
        for (const char* area : {"Center_PlayerArea", "Meta_Area", "IAP_IconArea", "Bottom_UpgradeArea"})
            UiDriver::CreateImage(area, *hud, {0, 0}, {10, 10});
        engine::GameObject& exitArea = UiDriver::CreateImage("ButtonExit_Area", *hud, {400, 800}, {200, 100});
        engine::GameObject& exit = UiDriver::CreateImage("btnExit", exitArea);
        exit.AddComponent<engine::Button>();
        exit.AddComponent<halvicorn::UI_Button>();
        Bar(Binding::Coin, *hud, {0, 700}, "UI_InfoBar_Top");
        // Its name is not among Areas; the tests read the amount it shows instead.
        bottom_ = &Bar(Binding::Star, *hud, {0, -700}, "UI_InfoBar_Bottom");
        // Stars and engine coins get different amounts, so the text on the bar tells which source
        // it was taken from.
        currency.Add(CurrencyType::Star, 1'234);
        currency.Add(CurrencyType::EngineCoin, 56);
    }

    void Build() {
        objects_.Initialize(hud);
        controller_.Initialize(objects_);
    }
    // The mode entered from the idle stage, then the HUD's tick.
    void Play(ContentType mode) {
        // A mode other than idle is left first and its switch finished, so each entry begins on
        // the idle stage. The controller is not ticked in between and so does not see that stop.
        if ((*content_)->CurrentContent() != ContentType::Idle) {
            (*content_)->ExitToDefault();
            content_->Settle();
        }
        if (mode != ContentType::Idle) content_->Play(mode);
        // A failed entry ends the helper here, before a layout for the wrong mode is checked.
        ASSERT_EQ((*content_)->CurrentContent(), mode);
        controller_.Tick();
    }
    static std::string Active() {
        std::string shown;
        // One digit per area, 1 when it is active: "000011" means that only the exit button and
        // the top bar are shown.
        for (const char* area : Areas) shown += UiDriver::IsActive(std::string("HUD/") + area) ? '1' : '0';
        return shown;
    }
    static std::string Amount(std::int64_t amount) { return HudNumberFormatter::Compact(BigNumber::FromLong(amount)); }

    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    std::optional<testing_support::FieldlessContentController> content_;
    HudUiObjects objects_;
    HudContentExitController controller_;
    UI_InfoBar* bottom_ = nullptr;
};

TEST_F(HudContentExitControllerTest, AreasFollowTheModeTable) {
    Build();
    // Player, meta, purchase areas, upgrades, exit, top bar; then the bottom bar's amount (a new invasion
    // run's reward in the invasion).
    const struct {
        ContentType mode;
        const char* shown;
        std::int64_t bottom;
    } cases[] = {
        {ContentType::Boss, "000011", 1'234},      {ContentType::MilkyWay, "000010", 1'234},
        {ContentType::Challenge, "000111", 1'234}, {ContentType::Invasion, "000010", 0},
        {ContentType::Idle, "111101", 1'234},
    };
    // The exit area was created active, so the 0 in its place shows that Build lays out the idle
    // stage without waiting for a tick.
    EXPECT_EQ(Active(), "111101");
    // Idle comes last, so the return from a mode must bring back the areas and the wallet's stars.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Play(c.mode);
        EXPECT_EQ(Active(), c.shown);
        EXPECT_EQ(Shown(*bottom_), Amount(c.bottom));
    }
}

TEST_F(HudContentExitControllerTest, AnInvasionRunShowsItsRewardOnTheBottomBarUntilBackOnTheIdleStage) {
    // A saved run that the entry resumes.
    PlayerData::IntMap& keys = ProcessPlayerData().PermanentUnlocks;
    // The keys are written before the mode is entered, because the entry reads them to resume the
    // run with its 750 reward.
    keys.Set(std::string(InvasionRunSession::ActiveKey), 1);
    keys.Set(std::string(InvasionRunSession::ClearedCountKey), 2);
    keys.Set(std::string(InvasionRunSession::AccumulatedRewardKey), 750);
    Build();
    Play(ContentType::Invasion);
    // Makes sure the run was resumed and not started anew, which would have left a reward of 0.
    ASSERT_EQ(InvasionRunSession::Current().AccumulatedReward(), 750);
    EXPECT_EQ(Shown(*bottom_), Amount(750)) << "the run's reward, not the wallet's engine coins";
    // Puts the bar back on the wallet by hand. The mode has not changed, so only a reward written
    // on each tick can bring 750 back.
    bottom_->UseCurrencyAmount();
    controller_.Tick();
    EXPECT_EQ(Shown(*bottom_), Amount(750)) << "shown again on every tick";

    Play(ContentType::Idle);
    EXPECT_EQ(Shown(*bottom_), Amount(1'234)) << "stars with the wallet amount again";
    EXPECT_EQ(Active(), "111101");
}

TEST_F(HudContentExitControllerTest, TheExitButtonLeavesTheMode) {
    Build();
    Play(ContentType::Boss);
    UiDriver driver;
    driver.Click("HUD/ButtonExit_Area/btnExit");
    // The click only starts the switch; the mode has to be idle before the tick can lay out the
    // idle stage.
    content_->Settle();
    EXPECT_EQ((*content_)->CurrentContent(), ContentType::Idle);
    controller_.Tick();
    EXPECT_EQ(Active(), "111101");
}

TEST_F(HudContentExitControllerTest, ALayoutChangedByHandIsPutBackOnlyWhenTheModeChanges) {
    Build();
    Play(ContentType::Boss);
    // Stands for an outside change during a mode. The layout is applied once per mode, so the next
    // tick leaves it, and entering Challenge, which also shows the exit, restores it.
    UiDriver::Require("HUD/ButtonExit_Area").SetActive(false);
    controller_.Tick();
    EXPECT_FALSE(UiDriver::IsActive("HUD/ButtonExit_Area")) << "the same mode is not laid out again";
    Play(ContentType::Challenge);
    EXPECT_TRUE(UiDriver::IsActive("HUD/ButtonExit_Area"));
}

TEST_F(HudContentExitControllerTest, AHudWithoutItsObjectsIsLeftAlone) {
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    // The object has none of the areas, bars or buttons, so each lookup comes back without a
    // result.
    objects_.Initialize(&bare);
    controller_.Initialize(objects_);
    Play(ContentType::Invasion);
    controller_.Dispose();
    // A tick after Dispose must be harmless too. Getting this far without a crash is the whole
    // check.
    controller_.Tick();
    SUCCEED();
}

}  // namespace
}  // namespace quorbit
