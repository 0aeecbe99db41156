/*
 * Drives the rewarded flow of AdManager from request to close. ShowRewarded opens a request, then
 * the test raises the displayed, rewarded and closed events on a fake provider by hand, so it
 * decides which of them come, in what order and with which placement. Outcomes are read from the
 * reward counter, the recording services, the captured log and the fake's list of shows. Once an
 * ad is shown, its request stays open until its close or a Clear, so a test that wants a second
 * one has to end the first.
 */
#include "core/ads/AdManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/simulator/SimulatorRuntime.h"
#include "framework/ads/Ads.h"
#include "framework/ads/DummyAdProvider.h"
#include "support/AdManagerFixture.h"

namespace quorbit {
namespace {

using halvicorn::AdPlacement;
using halvicorn::Ads;
using halvicorn::AdType;

// Adds a reward counter to the shared fixture; the manager, the services, the log and the fake
// providers come from the base.
class AdManagerRewardedTest : public testing_support::AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        // Several tests compare the whole message list, so lines logged during the base set-up
        // would break the exact matches.
        log.Clear();
    }

    // Starts a request that counts its rewards.
    void Request(const std::string& placement = "flying_reward_box") {
        // The counter goes up once per call of the callback, so a double payment shows as 2
        // instead of passing unseen.
        manager.ShowRewarded([this] { ++rewards; }, placement);
    }
    testing_support::FakeAdProvider& Rewarded() { return Fake(AdType::Rewarded); }
    // Handlers on the facade's displayed, rewarded and closed events.
    static std::vector<std::size_t> HubHandlerCounts() {
        // These events are shared by all subscribers, so the counts include handlers that outlive
        // a single request.
        return {Ads::OnDisplayed().Count(), Ads::OnRewarded().Count(), Ads::OnClosed().Count()};
    }

    int rewards = 0;
};

TEST_F(AdManagerRewardedTest, RequestRunsFromShowThroughRewardToCloseWithTheBuffsPausedWhileDisplayed) {
    Request();
    EXPECT_EQ(Rewarded().shows, std::vector<AdPlacement>{"flying_reward_box"});
    EXPECT_TRUE(manager.IsRewardedAdInProgress());
    EXPECT_TRUE(manager.IsFullscreenAdInProgress());

    Rewarded().displayed.Raise("flying_reward_box");
    Rewarded().displayed.Raise("flying_reward_box");  // only the first display pauses
    EXPECT_EQ(services->pausesBegun, 1);
    Rewarded().rewarded.Raise("flying_reward_box");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(services->rewardedReports, std::vector<std::string>{"flying_reward_box"});
    EXPECT_EQ(services->adWatches, 1);
    // The reward alone does not resume the buffs; the pause lasts until the close.
    EXPECT_EQ(services->pausesEnded, 0);

    Rewarded().closed.Raise("flying_reward_box");
    EXPECT_EQ(services->pausesEnded, 1);
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
    EXPECT_FALSE(manager.IsFullscreenAdInProgress());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[AdManager] Rewarded ad displayed: flying_reward_box",
                                  "[AdManager] Rewarded SDK callback received: flying_reward_box",
                                  "[AdManager] Reward callback dispatched: flying_reward_box",
                                  "[AdManager] Rewarded ad closed: flying_reward_box, rewarded=True",
                              }));

    // Ended: its handlers are gone, so a late event pays nobody.
    Rewarded().rewarded.Raise("flying_reward_box");
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Ads::OnRewarded().Empty());
}

TEST_F(AdManagerRewardedTest, EventsBelongToTheRequestByPlacementOrByHavingNone) {
    struct Case {
        const char* name;
        AdPlacement eventPlacement;
        bool belongs;
    };
    // A named placement must match exactly, case included, while an empty or absent one matches
    // whatever request is open. So "content_reward_x2" pays 0, begins no pause and leaves the
    // request open, and "" pays 1, pauses once and closes it.
    const Case cases[] = {
        {"same placement", "flying_reward_box", true},
        {"another placement", "content_reward_x2", false},
        {"empty placement", "", true},
        {"no placement", std::nullopt, true},
        {"differs only in case", "Flying_Reward_Box", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = 0;
        // The counter keeps growing over the cases, so each case checks only its own difference.
        const int pausesBefore = services->pausesBegun;
        Request();
        Rewarded().displayed.Raise(c.eventPlacement);
        Rewarded().rewarded.Raise(c.eventPlacement);
        Rewarded().rewarded.Raise(c.eventPlacement);  // never a second reward
        EXPECT_EQ(rewards, c.belongs ? 1 : 0);
        EXPECT_EQ(services->pausesBegun - pausesBefore, c.belongs ? 1 : 0);
        Rewarded().closed.Raise(c.eventPlacement);
        EXPECT_EQ(manager.IsRewardedAdInProgress(), !c.belongs);
        // Ends the request that a foreign close left open; without this the next case's Request
        // would be ignored as a second one. After a matching close it arrives with nothing open
        // and must do no harm.
        Rewarded().closed.Raise("flying_reward_box");
        EXPECT_FALSE(manager.IsRewardedAdInProgress());
    }
}

TEST_F(AdManagerRewardedTest, CloseOfAnotherFormatOrWithoutDisplayOrRewardEndsQuietly) {
    Request();
    // The placement is the right one, but the event comes from the interstitial provider, so the
    // format has to match as well.
    Fake(AdType::Interstitial).closed.Raise("flying_reward_box");
    EXPECT_TRUE(manager.IsRewardedAdInProgress());

    Rewarded().closed.Raise("flying_reward_box");
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(services->pausesEnded, 0);  // never displayed, so nothing was paused
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"[AdManager] Rewarded ad closed: flying_reward_box, rewarded=False"});
}

TEST_F(AdManagerRewardedTest, SecondRequestIsIgnoredUntilTheFirstCloses) {
    Request("first");
    manager.ShowRewarded([] { FAIL() << "an ignored request must never pay"; }, "second");
    EXPECT_EQ(log.Count("[AdManager] Rewarded ad request ignored while another ad is active: second"), 1);
    // The ignored request must not reach the provider either.
    EXPECT_EQ(Rewarded().shows, std::vector<AdPlacement>{"first"});

    Rewarded().closed.Raise("first");
    Request("third");
    EXPECT_EQ(Rewarded().shows, (std::vector<AdPlacement>{"first", "third"}));
    Rewarded().rewarded.Raise("third");
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerRewardedTest, NotReadyAsksForALoadAndGivesNothing) {
    Rewarded().ready = false;
    Request();
    // A request that finds no ad costs one load and leaves nothing open, so the player gets no
    // reward and a later request is not blocked by this one.
    EXPECT_EQ(Rewarded().loads, 1);
    EXPECT_TRUE(Rewarded().shows.empty());
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[AdManager] Rewarded ad is not ready. Loading requested."});
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerRewardedTest, ThrowingRewardIsLoggedAndTheRequestStillCloses) {
    // The exception must not escape the event handler. Its text goes into the error line, and the
    // reward still counts as received, which is why the close below logs rewarded=True although no
    // dispatch was logged.
    manager.ShowRewarded([] { throw std::runtime_error("wallet closed"); }, "flying_reward_box");
    Rewarded().rewarded.Raise("flying_reward_box");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[AdManager] Reward callback failed: flying_reward_box, wallet closed"});
    EXPECT_FALSE(log.Contains("Reward callback dispatched"));
    Rewarded().closed.Raise("flying_reward_box");
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
    EXPECT_TRUE(log.Contains("[AdManager] Rewarded ad closed: flying_reward_box, rewarded=True"));
}

TEST_F(AdManagerRewardedTest, RewardComesAtOnceWithoutAnAdUnderRemovalOrTheSimulator) {
    // With rewarded ads removed, the callback runs inside ShowRewarded and leaves no log line.
    services->removesRewardedAds = true;
    Request();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Messages().empty());

    services->removesRewardedAds = false;
    SimulatorRuntime::SetActive(true);
    Request("content_reward_x3");
    // The count carries over: 1 from the removal request plus 1 from the simulated one.
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"[Vudorede Rodododaz] AD rewarded simulated: content_reward_x3"});

    // These checks cover both requests: neither reached the provider, was reported as a rewarded
    // ad or counted as a watch.
    EXPECT_TRUE(Rewarded().shows.empty());
    EXPECT_TRUE(services->rewardedReports.empty());
    EXPECT_EQ(services->adWatches, 0);
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
}

TEST_F(AdManagerRewardedTest, RewardedPassesTheFacadeRemovalFlagThatBlocksTheOtherFormats) {
    Ads::SetRemoveAds(true, false);
    services->hasEnteredCombatContent = true;
    manager.ShowBanner("combat_boss");
    EXPECT_FALSE(manager.TryShowInterstitial("spot"));
    EXPECT_TRUE(Fake(AdType::Banner).shows.empty());
    EXPECT_TRUE(Fake(AdType::Interstitial).shows.empty());

    Request();
    // With the same flag still set, the rewarded request goes through to the provider, so it must
    // not share the check that stops banners and interstitials.
    EXPECT_EQ(Rewarded().shows, std::vector<AdPlacement>{"flying_reward_box"});
    Rewarded().rewarded.Raise("flying_reward_box");
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerRewardedTest, ClearDropsAnOpenRequestSoALaterEventPaysNobody) {
    Request();
    Rewarded().displayed.Raise("flying_reward_box");
    manager.Clear();
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
    EXPECT_FALSE(manager.IsFullscreenAdInProgress());
    // Clear removes the manager's own handlers along with those of the open request, after the
    // displayed event but before any close.
    EXPECT_EQ(HubHandlerCounts(), (std::vector<std::size_t>{0, 0, 0}));

    EXPECT_TRUE(manager.Initialize());
    Request("next");
    // Exact counts matter here: a handler left over from the dropped request would make one of
    // them higher.
    EXPECT_EQ(HubHandlerCounts(), (std::vector<std::size_t>{2, 1, 2}));
    // An empty placement would match the old request too, so if that one were still listening the
    // counter would reach 2.
    Rewarded().rewarded.Raise("");
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerRewardedTest, RewardActionThatClearsTheManagerEndsTheRequestWithoutTouchingIt) {
    // Clear runs inside the reward dispatch, so the manager drops the request while its handler is
    // still on the stack. The handler may finish and log the dispatch, but must not use the
    // dropped request afterwards, and the later close finds nobody listening.
    manager.ShowRewarded([this] { manager.Clear(); }, "flying_reward_box");
    Rewarded().rewarded.Raise("flying_reward_box");
    EXPECT_TRUE(log.Contains("[AdManager] Reward callback dispatched: flying_reward_box"));
    Rewarded().closed.Raise("flying_reward_box");
    EXPECT_FALSE(log.Contains("Rewarded ad closed"));
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
}

TEST_F(AdManagerRewardedTest, DummyProviderCompletesARewardedRequestWithinTheCall) {
    auto dummy = halvicorn::DummyAdProvider::Create(AdType::Rewarded);
    // With both delays at zero the load and the show finish without a frame passing. All events
    // therefore fire inside ShowRewarded, so the request must be fully set up before the provider
    // is asked to show, and must not be marked as open again after that call returns.
    dummy->loadDelaySeconds = 0;
    dummy->showDelaySeconds = 0;
    Ads::SetProvider(dummy);
    Ads::LoadRewarded();
    Request();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(manager.IsRewardedAdInProgress());
    EXPECT_FALSE(manager.IsFullscreenAdInProgress());
    EXPECT_EQ(services->pausesEnded, 1);
    EXPECT_TRUE(log.Contains("[AdManager] Rewarded ad closed: flying_reward_box, rewarded=True"));
}

}  // namespace
}  // namespace quorbit
