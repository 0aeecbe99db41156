// The meta icons over a HUD built in code whose template left them all hidden.
#include "ui/hud/HudMetaIconUnlockController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/save/ProcessPlayerData.h"
#include "game/ui/hud/HudIconFixture.h"
#include "progression/TutorialProgress.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using testing_support::HudIconFixture;

class HudMetaIconUnlockControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Built after the base class has set the engine up, because the fixture's constructor
        // already creates a canvas.
        fixture_.emplace();
        // All icons start hidden, so one that shows later was shown by the controller.
        for (const auto* names : {&HudMetaIconUnlockController::AlwaysVisibleMetaContentIconNames,
                                  &HudMetaIconUnlockController::AlwaysVisibleIapIconNames})
            for (std::string_view name : *names) fixture_->Icon(std::string(name)).SetActive(false);
        // Index fills the lookup anew on each call, so the mask and badge added after this one are
        // found when a test indexes again.
        engine::GameObject& mission = *fixture_->Index().TryObject("UI_Icon_Mission");
        mask_ = &HudIconFixture::Child("Mask", mission);
        badge_ = &HudIconFixture::Child("UI_RedDot", mission);
        badge_->SetActive(false);
    }

    // Only writes the player data; the tests raise a flow event or build a controller to have it
    // read.
    static void CompleteWeaponIntro() { ProcessPlayerData().TutorialCompleted.Set("WeaponIntro", 1); }
    bool Active(std::string_view name) { return fixture_->Index().TryObject(name)->ActiveSelf(); }

    std::optional<HudIconFixture> fixture_;
    engine::GameObject* mask_ = nullptr;
    engine::GameObject* badge_ = nullptr;
};

TEST_F(HudMetaIconUnlockControllerTest, AllTwelveIconsShowAtBuild) {
    HudMetaIconUnlockController controller;
    controller.Initialize(fixture_->Index());
    int shown = 0;
    for (const auto* names : {&HudMetaIconUnlockController::AlwaysVisibleMetaContentIconNames,
                              &HudMetaIconUnlockController::AlwaysVisibleIapIconNames})
        for (std::string_view name : *names) {
            EXPECT_TRUE(Active(name)) << name;
            ++shown;
        }
    // The loop alone would also pass over a shortened or empty list; the count pins the number of
    // icons.
    EXPECT_EQ(shown, 12);
}

TEST_F(HudMetaIconUnlockControllerTest, TheMissionMaskShowsUntilTheWeaponIntroductionIsCompleted) {
    HudMetaIconUnlockController controller;
    controller.Initialize(fixture_->Index());
    EXPECT_TRUE(mask_->ActiveSelf());
    EXPECT_FALSE(badge_->ActiveSelf());

    CompleteWeaponIntro();
    TutorialProgress::FlowStarted().Raise();
    EXPECT_FALSE(mask_->ActiveSelf()) << "on the next flow event";
    EXPECT_TRUE(badge_->ActiveSelf());
    EXPECT_TRUE(Active("UI_Icon_Mission"));

    // With the introduction open again a refresh would bring the mask back, so a mask that stays
    // hidden shows that the event is no longer heard.
    ProcessPlayerData().TutorialCompleted.Set("WeaponIntro", 0);
    controller.Dispose();
    TutorialProgress::FlowCompleted().Raise();
    EXPECT_FALSE(mask_->ActiveSelf()) << "disposed";
}

TEST_F(HudMetaIconUnlockControllerTest, ABuildAfterTheTutorialShowsTheBadgeAndAPartDestroyedUndisposedHearsNothing) {
    CompleteWeaponIntro();
    {
        // Leaves the block without Dispose, so its destructor has to end the subscription;
        // otherwise the event below would reach a part that is gone.
        HudMetaIconUnlockController controller;
        controller.Initialize(fixture_->Index());
        EXPECT_FALSE(mask_->ActiveSelf());
        EXPECT_TRUE(badge_->ActiveSelf());
    }
    ProcessPlayerData().TutorialCompleted.Set("WeaponIntro", 0);
    TutorialProgress::FlowCompleted().Raise();
    EXPECT_FALSE(mask_->ActiveSelf());
}

}  // namespace
}  // namespace quorbit
