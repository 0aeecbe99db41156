// The shipped reward popup over the reward box service, tapped through the input stream.
#include "ui/popups/UI_Popup_Reward.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/scene/TransformFinder.h"
#include "framework/ui/UI_Button.h"
#include "progression/RewardBoxService.h"
#include "support/RewardBoxFixture.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

class UI_Popup_RewardTest : public testing_support::RewardBoxFixture {
protected:
    // The popup open and showing the offer, its opening transition over.
    UI_Popup_Reward& Show(const RewardBoxOffer& offer) {
        UI_Popup_Reward* popup = ui_.OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward");
        // An exception stands in for ASSERT_NE, which GoogleTest allows only in functions
        // returning void; this helper returns a reference.
        if (!popup) throw std::runtime_error("the popup did not open");
        popup->Show(offer, [this] { ++closed_; });
        Seconds(0.5);
        return *popup;
    }
    engine::GameObject& Part(UI_Popup_Reward& popup, std::string_view name) {
        return *TransformFinder::Child(&popup.GetGameObject(), name, "test");
    }
    bool ClaimInteractable(UI_Popup_Reward& popup) {
        return Part(popup, "btnClaim").GetComponent<halvicorn::UI_Button>()->IsInteractable();
    }
    // The offer is no longer pending when the next one comes once its cooldown is over.
    bool Settled() {
        // Moves the clock to the exact end of the cooldown, so a missing offer can only come from
        // one still pending. A true answer has created a new offer, so the call belongs at the end
        // of a test.
        clock_->now = Start + RewardBoxService::OfferCooldownSeconds;
        return RewardBoxService::TryCreateOffer().has_value();
    }

    UiDriver driver_;
    int closed_ = 0;
};

TEST_F(UI_Popup_RewardTest, WithoutAValidOfferTheClaimButtonIsOffAndCloseStillReportsOnce) {
    // A default-constructed offer was never created by the service, so there is nothing to claim,
    // yet the close callback is still owed to the caller.
    UI_Popup_Reward& popup = Show(RewardBoxOffer{});
    EXPECT_FALSE(ClaimInteractable(popup));
    driver_.Click(Part(popup, "btnClose"));
    Seconds(0.5);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Reward>(), nullptr);
    EXPECT_EQ(closed_, 1);
}

TEST_F(UI_Popup_RewardTest, APopupReleasedWithoutAClaimCancelsTheOfferAndReportsOnce) {
    const RewardBoxOffer offer = *RewardBoxService::TryCreateOffer();
    UI_Popup_Reward& popup = Show(offer);
    EXPECT_TRUE(ClaimInteractable(popup));
    // The popup goes without its close button being tapped, so the cancelling and the report have
    // to come from its release.
    ui_.CloseAllPopups();
    EXPECT_EQ(closed_, 1);
    EXPECT_TRUE(Settled());
}

TEST_F(UI_Popup_RewardTest, AClaimWaitingForTheClockWhenThePopupGoesStillPaysOnce) {
    const RewardBoxOffer offer = *RewardBoxService::TryCreateOffer();
    UI_Popup_Reward& popup = Show(offer);
    // With no time available the claim cannot finish at once and stays in progress, which is the
    // state the popup is then closed in.
    clock_->now.reset();
    driver_.Click(Part(popup, "btnClaim"));
    EXPECT_FALSE(ClaimInteractable(popup)) << "no second claim while one runs";
    ui_.CloseAllPopups();
    EXPECT_EQ(closed_, 1);

    // The time arrives only after the popup is gone. The claim must still pay the full amount, and
    // its late end must not raise closed_ to 2.
    clock_->FinishSynchronizations(Start + 30);
    Frames(3);
    EXPECT_EQ(Balance(offer.Currency), offer.Amount);
    EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace quorbit
