// The play's player over a small HUD: buttons that count their clicks and the shipped reward popup.
#include "HudPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "framework/ui/UI_Button.h"
#include "progression/Upgrades.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/popups/UI_Popup_Reward.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

class HudPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        ServiceRootUI::Set(&ui_);
        ui_.Root();
        engine::GameObject& canvas = UiDriver::CreateCanvas("HudCanvas");
        ui_.RegisterHud(&canvas.AddComponent<UI_Hud>());
        float x = 200;
        for (const HudPlayer::UpgradeButton& upgrade : HudPlayer::UpgradeButtons) {
            AddButton(std::string(upgrade.name), canvas, {x - 540, -700});
            x += 340;
        }
    }

    engine::GameObject& AddButton(const std::string& name, engine::GameObject& parent, engine::Vector2 at) {
        engine::GameObject& object = UiDriver::CreateImage(name, parent, at, {300, 200});
        object.AddComponent<engine::Button>();
        object.AddComponent<halvicorn::UI_Button>().SetEvent([this, name] { ++clicks_[name]; });
        return object;
    }
    engine::GameObject& Button(std::string_view name) { return UiDriver::Require("HudCanvas/" + std::string(name)); }

    UIManager ui_;
    std::map<std::string, int> clicks_;
};

TEST_F(HudPlayerTest, AnOpenPopupIsClosedFirstThenTheUpgradeButtonsAreTappedInTurn) {
    ASSERT_NE(ui_.OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward"), nullptr);
    Seconds(0.5);  // the popup has opened
    const HudPlayer player;

    Seconds(HudPlayer::TapInterval);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Reward>(), nullptr) << "its btnClose was tapped";
    EXPECT_TRUE(clicks_.empty()) << "nothing under the popup";

    Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(clicks_, (std::map<std::string, int>{
                           {"UI_Button_Upgrade_Attack", 1}, {"UI_Button_Upgrade_Gold", 1}, {"UI_Button_Upgrade_Speed", 1}}));
    EXPECT_EQ(player.Taps(), 4);
}

TEST_F(HudPlayerTest, AnUpgradeIsCountedAsBoughtOnceItsClickHasRun) {
    Button("UI_Button_Upgrade_Attack").GetComponent<halvicorn::UI_Button>()->SetEvent([] {
        Upgrades::ApplyOfflineGoldLevels(Upgrades::GoldLevel(UpgradeId::Attack) + 1,
                                         Upgrades::GoldLevel(UpgradeId::Speed), Upgrades::GoldLevel(UpgradeId::GoldGain),
                                         1);
    });
    const HudPlayer player;
    Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 3);
    EXPECT_EQ(player.UpgradesBought(), 1) << "the attack button bought a level; the others bought none";
}

TEST_F(HudPlayerTest, OnlyWhatIsActiveAndInteractableIsTapped) {
    Button("UI_Button_Upgrade_Attack").SetActive(false);
    Button("UI_Button_Upgrade_Gold").GetComponent<engine::Button>()->SetInteractable(false);
    const HudPlayer player;

    Seconds(4 * HudPlayer::TapInterval - 0.1);
    EXPECT_EQ(clicks_, (std::map<std::string, int>{{"UI_Button_Upgrade_Speed", 4}}));

    Button("UI_Button_Upgrade_Speed").SetActive(false);
    Seconds(2 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 4) << "nothing left to tap";
}

}  // namespace
}  // namespace quorbit
