/*
 * Follows the rewarded ad button from click to payout or failure. A click shows an ad for the
 * button's placement and makes the button busy; then either a matching reward pays out or a close
 * that comes first cancels. The fixture collects grants and failures from the button's static
 * events. Most tests raise the provider events by hand on a fake, and the last one runs the dummy
 * provider through the same path.
 */
#include "framework/ads/UI_RewardedAdButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/ads/Ads.h"
#include "framework/ads/DummyAdProvider.h"
#include "support/AdsFixture.h"
#include "support/UiDriver.h"
#include "support/UiTemplates.h"

namespace {

using halvicorn::AdPlacement;
using halvicorn::Ads;
using halvicorn::AdType;
using halvicorn::UI_RewardedAdButton;
using testing_support::UiDriver;
using testing_support::UiTemplates;
using Reason = UI_RewardedAdButton::FailureReason;
using Reward = UI_RewardedAdButton::Reward;

class RewardedAdButtonTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        UiTemplates::UseFixtures();
        // These events are static, so the lists collect from whichever button is spawned, not from
        // one instance.
        UI_RewardedAdButton::OnRewardGranted().Add(
            [this](const std::string&, const std::vector<Reward>& rewards, const std::string& reason) {
                granted.push_back(rewards);
                analyticsReasons.push_back(reason);
            });
        UI_RewardedAdButton::OnActionFailed().Add(
            [this](const std::string& key, Reason reason, const std::string& message) {
                // Joins key, reason and message into one line, so a single comparison checks all
                // three.
                failures.push_back(key + " " + UI_RewardedAdButton::FailureReasonName(reason) + " " + message);
            });
    }

    // The component is dereferenced unchecked, so the template must carry it.
    UI_RewardedAdButton& Spawn() {
        return *UiTemplates::Spawn("UI_RewardedAdButton_Test").GetComponent<UI_RewardedAdButton>();
    }
    testing_support::FakeAdProvider& Rewarded() { return Fake(AdType::Rewarded); }

    // Filled together with analyticsReasons, so one index in both lists means the same grant.
    std::vector<std::vector<Reward>> granted;
    std::vector<std::string> analyticsReasons;
    std::vector<std::string> failures;
    UiDriver driver;
};

TEST_F(RewardedAdButtonTest, WithoutAReadyAdTheButtonRefuses) {
    engine::LogCapture log;
    UI_RewardedAdButton& button = Spawn();
    EXPECT_FALSE(button.Button()->IsInteractable());
    // Invokes the click event directly, past the disabled state, to reach the button's own
    // readiness check.
    button.Button()->OnClick().Invoke();
    EXPECT_EQ(failures, std::vector<std::string>{"free_gems AdNotReady Rewarded ad not loaded yet."});
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] free_gems failed: AdNotReady Rewarded ad not loaded yet."));
    EXPECT_TRUE(Rewarded().shows.empty());
    EXPECT_FALSE(button.IsBusy());
}

TEST_F(RewardedAdButtonTest, OnlyARewardForItsPlacementPaysAndTheCloseAfterItIsIgnored) {
    Rewarded().ready = true;
    UI_RewardedAdButton& button = Spawn();
    ASSERT_TRUE(button.Button()->IsInteractable());
    driver.Click(button.GetGameObject());
    EXPECT_EQ(Rewarded().shows, std::vector<AdPlacement>{"watch_ad"});
    EXPECT_TRUE(button.IsBusy());

    // None of these fits the waiting ad: the first two name another placement and the third is of
    // another format. The button must stay busy through all of them.
    Rewarded().rewarded.Raise("other");
    Rewarded().closed.Raise("other");
    Fake(AdType::Interstitial).closed.Raise(std::nullopt);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(failures.empty());

    button.GetGameObject().SetActive(false);
    Rewarded().rewarded.Raise("watch_ad");  // unheard while disabled
    button.GetGameObject().SetActive(true);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(button.IsBusy()) << "the waiting token survives a disable";

    // A reward without a placement counts for the waiting ad. It ends the wait, so the close after
    // it finds nothing to cancel.
    Rewarded().rewarded.Raise(std::nullopt);
    Rewarded().closed.Raise("watch_ad");
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0], (std::vector<Reward>{{"gem", 20}, {"gold", 500}}));
    EXPECT_EQ(analyticsReasons[0], "ad_gems");
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(button.IsBusy());
}

TEST_F(RewardedAdButtonTest, ACloseBeforeTheRewardCancelsAndALateRewardPaysNothing) {
    engine::LogCapture log;
    Rewarded().ready = true;
    UI_RewardedAdButton& button = Spawn();
    driver.Click(button.GetGameObject());
    // The button is still waiting, so this close counts as the user giving up and ends the wait.
    Rewarded().closed.Raise("watch_ad");
    EXPECT_EQ(failures, std::vector<std::string>{"free_gems UserCancelled Ad closed before reward granted."});
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] free_gems failed: UserCancelled Ad closed before reward granted."));
    EXPECT_FALSE(button.IsBusy());
    EXPECT_TRUE(button.Button()->IsInteractable()) << "the fake still reports an ad ready";

    // The wait is already over, so even a reward with the right placement is not paid.
    Rewarded().rewarded.Raise("watch_ad");
    EXPECT_TRUE(granted.empty());
}

TEST_F(RewardedAdButtonTest, TheDummyProviderPaysAWatchedAdOnce) {
    auto dummy = halvicorn::DummyAdProvider::Create(AdType::Rewarded);
    // With both delays at 0 the load finishes inside Load, and the display, reward and close all
    // happen inside the click, so no frame is needed.
    dummy->loadDelaySeconds = 0;
    dummy->showDelaySeconds = 0;
    Ads::SetProvider(dummy);
    Ads::Load(AdType::Rewarded);
    UI_RewardedAdButton& button = Spawn();
    driver.Click(button.GetGameObject());
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_TRUE(failures.empty()) << "the close after the reward is ignored";
    EXPECT_FALSE(button.IsBusy());
    EXPECT_FALSE(button.Button()->IsInteractable()) << "a shown dummy needs a new load";
}

}  // namespace
