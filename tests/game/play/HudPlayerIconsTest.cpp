// The play's player at the HUD's feature and mode icons, bound as the HUD binds them, over the shipped
// Content rows and a fieldless content controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudPlayer.h"
#include "core/data/EnumNames.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/ui/Button.h"
#include "framework/ui/UI_Button.h"
#include "game/ui/hud/HudPartFixture.h"
#include "modes/entries/ContentEntryService.h"
#include "progression/Unlocks.h"
#include "ui/hud/HudActionButtons.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Puts two icons on the fixture's HUD and lets HudActionButtons bind them, so that a player's tap
// takes the same path into the content as on the real HUD.
class HudPlayerIconsTest : public testing_support::HudPartFixture {
protected:
    void SetUp() override {
        HudPartFixture::SetUp();
        // The icons have to exist before Index() is passed to Initialize, which binds the buttons
        // to what it finds there.
        Icon("UI_Icon_Challenge", {-300, -740});
        Icon("UI_Icon_Weapons", {-200, -850});
        ui_.RegisterHud(&hud_->AddComponent<UI_Hud>());
        UiDriver::Frames(1);
        UI_Hud::SetLoginPopupSequenceCompleted(true);
        buttons_.Initialize(Index());
    }
    void TearDown() override {
        // Unbinds the buttons while the HUD objects they refer to still exist; the base TearDown
        // comes after.
        buttons_.Dispose();
        HudPartFixture::TearDown();
    }

    // An icon with its own button and a lock mask over it.
    void Icon(const std::string& name, engine::Vector2 at) {
        engine::GameObject& icon = UiDriver::CreateImage(name, *hud_, at, {80, 80});
        icon.AddComponent<engine::Button>();
        icon.AddComponent<halvicorn::UI_Button>();
        UiDriver::CreateImage("Mask", icon);
    }

    HudActionButtons buttons_;
};

TEST_F(HudPlayerIconsTest, TheChallengeIsEnteredThroughItsIconWhileUnlockedOnTheIdleStageWithAnEntryLeft) {
    const HudPlayer player;
    UiDriver::Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 0) << "a locked icon shows its mask";

    // Marking the key stores the unlock, and RefreshLocks then brings the icon's mask in line with
    // it.
    Unlocks::MarkPermanent(Unlocks::ContentKey(ContentType::Challenge));
    buttons_.RefreshLocks();
    UiDriver::Seconds(HudPlayer::TapInterval);
    // Lets the entry begun by the tap finish before the current content is read.
    content_->Settle();
    EXPECT_EQ(content_->Entered(), std::vector<ContentType>{ContentType::Challenge});
    EXPECT_EQ((*content_)->CurrentContent(), ContentType::Challenge);
    // One interval was enough for the first tap, so three without another show that the player is
    // holding back.
    UiDriver::Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 1) << "not again while the challenge plays";

    (*content_)->ExitToDefault();
    content_->Settle();
    // The challenge is unlocked and the default stage is back, so the used-up daily count is the
    // one condition left to stop a tap. It is stored under the content's enum name, and 100 is
    // above the day's allowance.
    ProcessPlayerData().ContentEntryCountsDaily.Set(EnumName(ContentType::Challenge), 100);
    UiDriver::Seconds(3 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 1) << "no entry is left today";
    EXPECT_EQ(content_->Entered().size(), 1u);
}

}  // namespace
}  // namespace quorbit
