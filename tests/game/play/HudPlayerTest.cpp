// The play's player over a small HUD of buttons that count their clicks, under the shipped popups and with
// guide quests of its own.
#include "HudPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "framework/loading/Loader.h"
#include "framework/ui/UI_Button.h"
#include "game/progression/GuideQuestTest.h"
#include "progression/Training.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/GamePopup.h"
#include "ui/popups/UI_Popup_Reward.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;
using Clicks = std::map<std::string, int>;

// A HUD canvas holding the three upgrade buttons, registered with an interface manager of its own.
class ButtonHud {
public:
    // Publishes its own interface manager and builds the manager's root before the canvas is
    // registered as the HUD. The buttons stand in a row: x runs 200, 540, 880, less 540, so they
    // lie at -340, 0 and 340, all at y -700. The cover test relies on the first of these
    // positions.
    ButtonHud() {
        ServiceRootUI::Set(&ui_);
        ui_.Root();
        canvas_ = &UiDriver::CreateCanvas("HudCanvas");
        ui_.RegisterHud(&canvas_->AddComponent<UI_Hud>());
        float x = 200;
        for (const HudPlayer::UpgradeButton& upgrade : HudPlayer::UpgradeButtons) {
            Add(std::string(upgrade.name), {x - 540, -700});
            x += 340;
        }
    }

    // A button that counts its clicks, then runs the action.
    engine::GameObject& Add(const std::string& name, engine::Vector2 at, std::function<void()> action = {}) {
        engine::GameObject& object = UiDriver::CreateImage(name, *canvas_, at, {300, 200});
        object.AddComponent<engine::Button>();
        // The click is counted before the action runs, so an action that hides the button still
        // leaves its click on record. The lambda keeps this, so the HUD must stay where it was
        // built; the fixtures hold it in an optional and never move it.
        object.AddComponent<halvicorn::UI_Button>().SetEvent([this, name, action] {
            ++clicks_[name];
            // Calling an empty std::function would throw, and the upgrade buttons are added
            // without an action.
            if (action) action();
        });
        return object;
    }
    static engine::GameObject& Button(std::string_view name) {
        return UiDriver::Require("HudCanvas/" + std::string(name));
    }

    UIManager& Ui() { return ui_; }
    const Clicks& ClicksSoFar() const { return clicks_; }

private:
    UIManager ui_;
    engine::GameObject* canvas_ = nullptr;
    Clicks clicks_;
};

const Clicks EachUpgradeOnce{
    {"UI_Button_Upgrade_Attack", 1}, {"UI_Button_Upgrade_Gold", 1}, {"UI_Button_Upgrade_Speed", 1}};

// Takes the map by value, so a shared constant such as EachUpgradeOnce is left as it was. A name
// that is not yet in the map is added.
Clicks With(Clicks clicks, const std::string& name, int count) {
    clicks[name] = count;
    return clicks;
}

class HudPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        hud_.emplace();
    }
    // The HUD is destroyed while the engine is still up, the reverse of the order in SetUp.
    void TearDown() override {
        hud_.reset();
        EngineTest::TearDown();
    }

    // An optional, so that the HUD can be built after the base SetUp and dropped before the base
    // TearDown; a plain member would outlive both of those limits.
    std::optional<ButtonHud> hud_;
};

TEST_F(HudPlayerTest, AnOpenPopupIsClosedFirstThenTheUpgradeButtonsAreTappedInTurn) {
    ASSERT_NE(hud_->Ui().OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward"), nullptr);
    Seconds(0.5);  // the popup has opened
    const HudPlayer player;

    Seconds(HudPlayer::TapInterval);
    EXPECT_EQ(hud_->Ui().GetPopup<UI_Popup_Reward>(), nullptr) << "its btnClose was tapped";
    EXPECT_TRUE(hud_->ClicksSoFar().empty()) << "nothing under the popup";

    // The popup took the first tap, and three more intervals give each upgrade button one, which
    // makes four taps in all. The tap that closes a popup counts like any other.
    Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(hud_->ClicksSoFar(), EachUpgradeOnce);
    EXPECT_EQ(player.Taps(), 4);
}

// A popup the player cannot close holds it until the popup goes by itself.
TEST_F(HudPlayerTest, EveryShippedPopupHasACloseButtonThePlayerTaps) {
    // The folder itself is the list: a template added there is tested without a change here. The
    // file's stem serves as the template name.
    for (const auto& file : std::filesystem::directory_iterator(QUORBIT_ASSETS_DIR "/Prefabs/UI/Popup")) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_NE(hud_->Ui().OpenPopupPrefab<GamePopup>(name), nullptr);
        Seconds(0.5);
        // A new player for each popup, so one interval is enough for its tap. The HUD is shared by
        // the whole loop, so a stray click under an earlier popup would still show in the count.
        const HudPlayer player;
        Seconds(HudPlayer::TapInterval);
        EXPECT_EQ(hud_->Ui().GetLatestPopup(), nullptr);
        EXPECT_TRUE(hud_->ClicksSoFar().empty());
    }
}

TEST_F(HudPlayerTest, TheFlyingRewardBoxIsTappedBeforeTheUpgradeButtons) {
    // Declared before the button is added because the action captures the variable by reference.
    // It is filled in when Add returns, well before a tap can run the action.
    engine::GameObject* box = nullptr;
    box = &hud_->Add("UI_RewardBox", {0, 300}, [&box] { box->SetActive(false); });
    const HudPlayer player;

    // The box hides itself on its first tap, which leaves three of the four taps for the three
    // upgrade buttons.
    Seconds(4 * HudPlayer::TapInterval);
    EXPECT_EQ(hud_->ClicksSoFar(), With(EachUpgradeOnce, "UI_RewardBox", 1));
}

TEST_F(HudPlayerTest, AnUpgradeIsCountedAsBoughtWithItsCostOnceItsClickHasRun) {
    ButtonHud::Button("UI_Button_Upgrade_Attack").GetComponent<halvicorn::UI_Button>()->SetEvent([] {
        // Raises the attack level by one and passes the other two levels back unchanged, so the
        // player can see a purchase at this button alone.
        Upgrades::ApplyOfflineGoldLevels(Upgrades::GoldLevel(UpgradeId::Attack) + 1,
                                         Upgrades::GoldLevel(UpgradeId::Speed),
                                         Upgrades::GoldLevel(UpgradeId::GoldGain), 1);
    });
    // Read before the player starts, since the tap changes the level this cost belongs to.
    const BigNumber cost = Upgrades::GoldCost(UpgradeId::Attack);
    const HudPlayer player;
    Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 3);
    EXPECT_EQ(player.UpgradesBought(), 1) << "the attack button bought a level; the others bought none";
    EXPECT_EQ(player.GoldSpent().CompareTo(cost), 0) << "the level's cost, read before the tap";
}

TEST_F(HudPlayerTest, OnlyWhatIsActiveAndInteractableIsTapped) {
    ButtonHud::Button("UI_Button_Upgrade_Attack").SetActive(false);
    ButtonHud::Button("UI_Button_Upgrade_Gold").GetComponent<engine::Button>()->SetInteractable(false);
    const HudPlayer player;

    // The wait stops 0.1 s short of four intervals, yet four taps must have run: skipping the
    // hidden and the disabled button costs no interval, so all four land on the speed button.
    Seconds(4 * HudPlayer::TapInterval - 0.1);
    EXPECT_EQ(hud_->ClicksSoFar(), (Clicks{{"UI_Button_Upgrade_Speed", 4}}));

    ButtonHud::Button("UI_Button_Upgrade_Speed").SetActive(false);
    Seconds(2 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 4) << "nothing left to tap";
}

TEST_F(HudPlayerTest, WhatAPressWouldNotReachIsNotTapped) {
    // A picture drawn over the attack button takes its presses.
    engine::GameObject& attack = ButtonHud::Button("UI_Button_Upgrade_Attack");
    // Same place and size as the attack button, and added to the same parent after it, so it lies
    // on top. The attack button itself stays active and interactable; what changes is where a
    // press would land.
    UiDriver::CreateImage("Cover", *attack.Parent(), {-340, -700}, {300, 200});
    const HudPlayer player;
    Seconds(4 * HudPlayer::TapInterval - 0.1);
    // The covered button uses up no turn: four taps are shared by the other two, two each.
    EXPECT_EQ(hud_->ClicksSoFar(), (Clicks{{"UI_Button_Upgrade_Gold", 2}, {"UI_Button_Upgrade_Speed", 2}}));

    // A loading screen holds every tap until it goes.
    halvicorn::Loader::Show(halvicorn::LoadingType::SceneLoad);
    Seconds(4 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 4);
    halvicorn::Loader::Hide();
    // One interval after the screen goes there is one tap, not five: the taps missed during
    // loading are not made up.
    Seconds(HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 5);
}

// The guide banner claims the shown quest, as the HUD's does.
class HudPlayerGuideTest : public testing_support::GuideQuestTest {
protected:
    void SetUp() override {
        GuideQuestTest::SetUp();
        hud_.emplace();
        // The action claims whatever quest is shown at that moment; when there is nothing to
        // claim, the click is still counted.
        hud_->Add("UI_GuideHud", {0, 600}, [] { GuideQuest::ClaimVisible(); });
    }
    void TearDown() override {
        hud_.reset();
        GuideQuestTest::TearDown();
    }

    std::optional<ButtonHud> hud_;
};

// Follows the banner through three states: a lit quest that cannot be claimed yet, one that can,
// and one that is incomplete. Each change of the shown quest earns the banner one new tap, and a
// tap that claims nothing sends the player on to the upgrade buttons.
TEST_F(HudPlayerGuideTest, ABannerThatClaimedNothingIsLeftUntilItsQuestChanges) {
    SetQuests({"9,Merge B,weapon_merge_grade:b:1:accumulate,weapon_select_b,1",
               "1,Train,training::1:accumulate,Star,30", "R1,Train again,training::1:accumulate,Star,5"});
    Start();
    Weapons::Merged().Raise(WeaponGrade::B);
    ASSERT_TRUE(GuideQuest::Visible().Completed);
    const HudPlayer player;

    // The weapon to pick first keeps quest 9 shown and the banner lit.
    Seconds(4 * HudPlayer::TapInterval);
    // Of four taps the banner takes the first, which claims nothing, and the buttons take the
    // rest. Without that memory a lit banner would draw every tap.
    EXPECT_EQ(hud_->ClicksSoFar(), With(EachUpgradeOnce, "UI_GuideHud", 1));
    EXPECT_EQ(player.QuestsClaimed(), 0);

    // Picking the weapon moves the display on to quest 1, and the training event then completes
    // it. The event comes second so that quest 1 is already shown when it is raised.
    ASSERT_TRUE(GuideQuest::SelectBWeapon(WeaponType::Laser));
    Training::Completed().Raise();
    ASSERT_EQ(VisibleId(), "1");
    ASSERT_TRUE(GuideQuest::Visible().Completed);
    Seconds(HudPlayer::TapInterval);
    EXPECT_EQ(player.QuestsClaimed(), 1) << "quest 1 claimed by the banner";
    EXPECT_EQ(VisibleId(), "R1");

    // R1 is not complete: one tap finds nothing to claim, then the buttons have their turn.
    Seconds(4 * HudPlayer::TapInterval);
    // Totals since the start: the banner has one click for each of quests 9, 1 and R1, and each
    // upgrade button has one from either round of four intervals.
    EXPECT_EQ(hud_->ClicksSoFar(), (Clicks{{"UI_GuideHud", 3},
                                           {"UI_Button_Upgrade_Attack", 2},
                                           {"UI_Button_Upgrade_Gold", 2},
                                           {"UI_Button_Upgrade_Speed", 2}}));
    EXPECT_EQ(player.QuestsClaimed(), 1);
}

}  // namespace
}  // namespace quorbit
