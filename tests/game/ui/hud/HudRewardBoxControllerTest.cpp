// The reward box part over a HUD spanning the 1080 x 1920 screen, with the shipped box and reward popup,
// tapped through the input stream.
#include "ui/hud/HudRewardBoxController.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/scene/TransformFinder.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/UI_Button.h"
#include "progression/RewardBoxService.h"
#include "support/RewardBoxFixture.h"
#include "support/UiDriver.h"
#include "ui/input/HudSleepModeController.h"
#include "ui/popups/UI_Popup_Reward.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

class HudRewardBoxControllerTest : public testing_support::RewardBoxFixture {
protected:
    void SetUp() override {
        RewardBoxFixture::SetUp();
        ui_.Root();
        canvas_ = &UiDriver::CreateCanvas("HudCanvas");
        // The image that holds the boxes gives up its raycasts, so it takes no taps itself and
        // they can reach a box or a popup button.
        UiDriver::CreateImage("UI_Hud", *canvas_).GetComponent<engine::Image>()->SetRaycastTarget(false);
        hud_.Initialize(canvas_);
        part_.Initialize(hud_);
    }
    // Past the start-up delay, the login popups done.
    static void Settle() {
        Frame(HudRewardBoxController::StartupDelaySeconds);
        UI_Hud::SetLoginPopupSequenceCompleted(true);
    }
    void TearDown() override {
        part_.Dispose();
        RewardBoxFixture::TearDown();
    }

    // A tick that should fly a box.
    UI_RewardBox& FlyBox() {
        part_.Tick();
        Frame();
        // Throwing ends the test at once with a clear message, where returning would need a
        // reference to a box that does not exist.
        if (!part_.Box()) throw std::runtime_error("no box flies");
        return *part_.Box();
    }
    UI_Popup_Reward* Popup() const { return ui_.GetPopup<UI_Popup_Reward>(); }
    // The popup must be open, because its object is dereferenced before the search by name begins.
    engine::GameObject& InPopup(std::string_view name) const {
        engine::GameObject* found = TransformFinder::TryChild(&Popup()->GetGameObject(), name);
        if (!found) throw std::runtime_error("no " + std::string(name) + " in the popup");
        return *found;
    }
    void TapBoxAndWaitForPopup() {
        driver_.Click(FlyBox().GetGameObject());
        Seconds(0.5);  // past the open transition
        ASSERT_NE(Popup(), nullptr);
    }
    // Whether the service would offer again once the box's cooldown is over: the last offer is settled.
    bool OffersAgainAfterCooldown() {
        // The clock moves on by exactly one offer cooldown and the part gets one tick. A true
        // result therefore leaves a new box in flight with a new offer, which a caller that goes
        // on has to clear away.
        clock_->now = *clock_->now + RewardBoxService::OfferCooldownSeconds;
        part_.Tick();
        return part_.Box() != nullptr;
    }

    engine::LogCapture log_;
    engine::GameObject* canvas_ = nullptr;
    HudUiObjects hud_;
    HudRewardBoxController part_;
    UiDriver driver_;
};

// The blockers are tried one at a time, and each is lifted before the next is set up, so a missing
// box can be put down to a single cause. The box that flies at the end proves that nothing else
// was holding it back.
TEST_F(HudRewardBoxControllerTest, NoBoxInTheFirstTenMinutesDuringTheLoginPopupsUnderAnOpenViewOrAsleep) {
    const auto expectNone = [this](const char* when) {
        part_.Tick();
        EXPECT_EQ(part_.Box(), nullptr) << when;
        EXPECT_FALSE(part_.Offer().IsValid()) << when << ": no offer asked for";
    };
    UI_Hud::SetLoginPopupSequenceCompleted(true);
    // This stops one second short of the start-up delay. The single second added after the check
    // completes it, so the limit is tested from just below.
    Frame(HudRewardBoxController::StartupDelaySeconds - 1);
    expectNone("in the first 600 s");

    Frame(1);
    UI_Hud::SetLoginPopupSequenceCompleted(false);
    expectNone("while the login popups run");

    UI_Hud::SetLoginPopupSequenceCompleted(true);
    UI_Popup_Reward* open = ui_.OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward");
    ASSERT_NE(open, nullptr);
    expectNone("under an open popup");

    open->CloseImmediately();
    engine::GameObject& sleepButton = UiDriver::CreateImage("btnSleepMode", *canvas_);
    sleepButton.AddComponent<engine::Button>();
    sleepButton.AddComponent<halvicorn::UI_Button>();
    // The lookup is filled again now that the sleep button exists, before the sleep controller is
    // initialised from it.
    hud_.Initialize(canvas_);
    HudSleepModeController sleep;
    sleep.Initialize(hud_);
    sleep.Toggle();
    ASSERT_TRUE(HudSleepModeController::IsSleeping());
    expectNone("while the HUD sleeps");

    // Disposing the controller also ends the sleep, since the very next tick is expected to fly a
    // box.
    sleep.Dispose();
    const UI_RewardBox& box = FlyBox();
    EXPECT_EQ(box.GetGameObject().Parent(), hud_.TryObject("UI_Hud"));
    EXPECT_TRUE(part_.Offer().IsValid());
    part_.Tick();
    EXPECT_EQ(part_.Box(), &box) << "one box at a time";
}

TEST_F(HudRewardBoxControllerTest, ATappedBoxOpensTheRewardPopupWhoseClaimPaysTheOffer) {
    Settle();
    TapBoxAndWaitForPopup();
    EXPECT_EQ(part_.Box(), nullptr) << "the box went back to the pool";
    // The offer is copied before the claim, because the part's own offer is no longer valid
    // afterwards and the payout still has to be compared with its currency and amount.
    const RewardBoxOffer offer = part_.Offer();
    const std::int32_t before = Balance(offer.Currency);

    driver_.Click(InPopup("btnClaim"));
    Seconds(0.5);

    EXPECT_EQ(Balance(offer.Currency), before + offer.Amount);
    EXPECT_EQ(Popup(), nullptr) << "closed after the claim";
    EXPECT_FALSE(part_.Offer().IsValid());
    // One offer cooldown is enough after an offer that was cancelled, but not after one that was
    // claimed.
    EXPECT_FALSE(OffersAgainAfterCooldown()) << "a claim waits the longer cooldown";
}

TEST_F(HudRewardBoxControllerTest, ABoxTappedAfterAPopupOpenedStillOpensTheRewardPopup) {
    Settle();
    UI_RewardBox& box = FlyBox();
    ASSERT_NE(ui_.OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward"), nullptr);
    Popup()->CloseImmediately();  // the popup came and went; the box flies on
    // The box is clicked directly, not through the input stream, so the test does not depend on
    // where the box has flown to by now.
    box.Click();
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(HudRewardBoxControllerTest, AnOfferNotClaimedIsCancelledSoTheServiceOffersAgain) {
    struct Case {
        std::string name;
        std::function<void()> leave;
    };
    // Each case is a way to lose an offer without claiming it. They all run on the same part, so a
    // case has to leave the canvas active and the part initialised for the one after it.
    const Case cases[] = {
        {"popup closed", [this] {
             TapBoxAndWaitForPopup();
             driver_.Click(InPopup("btnClose"));
             Seconds(0.5);
             EXPECT_EQ(Popup(), nullptr);
         }},
        {"box missed", [this] {
             FlyBox();
             // The extra tenth of a second takes the box past the end of its flight, so it counts
             // as missed.
             Seconds(UI_RewardBox::TravelDuration + 0.1);
         }},
        {"HUD hidden mid-flight", [this] {
             FlyBox();
             canvas_->SetActive(false);
             Frame();
             canvas_->SetActive(true);
         }},
        {"part disposed mid-flight", [this] {
             FlyBox();
             part_.Dispose();
             part_.Initialize(hud_);
         }},
        {"part disposed under the popup", [this] {
             // Here the popup outlives the part that opened it. It is closed after the part has
             // been initialised again, so its late closing must not upset the fresh state.
             TapBoxAndWaitForPopup();
             part_.Dispose();
             part_.Initialize(hud_);
             Popup()->CloseImmediately();
         }},
    };
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        EXPECT_EQ(part_.Box(), nullptr);
        EXPECT_FALSE(part_.Offer().IsValid());
        // This check comes last because it flies a new box, which would break the two checks above
        // it.
        EXPECT_TRUE(OffersAgainAfterCooldown());
        // Back to no box and past its cooldown, for the next case.
        part_.MissReward();
        clock_->now = *clock_->now + RewardBoxService::OfferCooldownSeconds;
    }
}

}  // namespace
}  // namespace quorbit
