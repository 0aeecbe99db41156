// The shipped game's HUD from a fresh save: built whole and quietly, its login popups closed by a player's
// taps, then the stage it shows and an upgrade bought through its button.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/boot/Boot.h"
#include "progression/Upgrades.h"
#include "root/App.h"
#include "root/Main.h"
#include "support/LoginPopupCloser.h"
#include "support/SaveFolderTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Compared exactly, so adding or dropping a part of the shipped HUD means changing this number
// too.
constexpr std::size_t ShippedPartCount = 14;

class HudBootTest : public testing_support::SaveFolderTest {
protected:
    // Returns void because the ASSERT macros need it. Every other helper here relies on it having
    // run: until then hud_ is bound to no HUD.
    void Boot() {
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        ASSERT_TRUE(app_.Start(""));
        ASSERT_TRUE(loop_.RunUntil(
            [] {
                // The scene is checked before the root on purpose: asking Main for its UI while
                // there is no @Main object logs a missing object, and log_ is listening.
                return halvicorn::Boot::IsCompleted() && engine::SceneManager::GetActiveScene().Name() == "Main" &&
                       Main::UI() && Main::UI()->Hud();
            },
            30));
        loop_.RunFor(0.1);
        hud_.Initialize(&Main::UI()->Hud()->GetGameObject());
    }

    // With a parent alone the text is looked up by that name; with a child it is the child's text
    // under that parent. A missing text, a missing label and a hidden label all give an empty
    // string, so an expectation of real words fails instead of dereferencing null.
    std::string Shown(std::string_view parent, std::string_view child = {}) const {
        const halvicorn::UI_Text* text = child.empty() ? hud_.Text(parent) : hud_.TextIn(parent, child);
        if (!text) return "";
        const auto* label = text->GetGameObject().GetComponent<engine::Text>();
        return label && label->IsActiveAndEnabled() ? label->VisibleText() : "";
    }

    // Declared before the app, so it is already listening when the boot starts and the last check
    // covers the whole run.
    engine::LogCapture log_;
    App app_;
    engine::FrameLoop loop_;
    UiDriver driver_;
    HudUiObjects hud_;
};

TEST_F(HudBootTest, AFreshGameShowsItsWholeHudAndBuysAnUpgradeThroughIt) {
    Boot();
    EXPECT_EQ(Main::UI()->Hud()->PartCount(), ShippedPartCount);
    testing_support::LoginPopupCloser popups;
    ASSERT_TRUE(popups.CloseAll());
    // A first login shows only the day's attendance reward.
    EXPECT_EQ(popups.Closed(), std::vector<std::string>{"UI_Popup_Daily_Reward"});
    EXPECT_FALSE(Main::UI()->UIOpened());
    EXPECT_EQ(Shown("txtStage"), "Stage 1-1");

    // Read before the purchase, so the test depends on a rise of one and not on the level a fresh
    // save starts with.
    const int level = Upgrades::GoldLevel(UpgradeId::Attack);
    GoldWallet::Add(1'000'000, "test");
    loop_.RunFor(0.2);
    driver_.Click(*hud_.Object("UI_Button_Upgrade_Attack"));
    loop_.RunFor(0.2);
    EXPECT_EQ(Upgrades::GoldLevel(UpgradeId::Attack), level + 1);
    EXPECT_EQ(Shown("UI_Button_Upgrade_Attack", "txtLevel"), "Lv." + std::to_string(level + 1));

    EXPECT_EQ(log_.Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorbit
