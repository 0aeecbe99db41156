/*
 * Drives the dummy ad provider, mostly through the Ads hub, and checks which events come out, in
 * what order and at what real time. A test sets the provider's load and show delays, registers it
 * with the hub, then loads, shows and lets frames pass. Record turns the hub's events into
 * time-stamped lines that the tests compare with an expected list. A load must finish before a
 * show is accepted, and a show uses up the loaded ad.
 */
#include "framework/ads/DummyAdProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"
#include "framework/ads/Ads.h"
#include "support/AdsFixture.h"

namespace {

using halvicorn::AdPlacement;
using halvicorn::AdRevenueEvent;
using halvicorn::Ads;
using halvicorn::AdType;
using halvicorn::AdTypeName;
using halvicorn::DummyAdProvider;

// Tolerance for event times: one frame at 60 frames a second, because a delay that runs out
// between two frames is noticed on the next one.
constexpr double kFrame = 1.0 / 60.0;

class DummyAdProviderTest : public testing_support::AdsFixture {
protected:
    // Records the hub's events with the real time they came at.
    void Record() {
        // The handlers below hold copies of this lambda, since the local is gone once Record
        // returns. The copies still point at the fixture, so events raised later land in its
        // lists.
        const auto add = [this](std::string line) {
            events.push_back({std::move(line), engine::Time::RealtimeSinceStartup()});
        };
        Ads::OnLoaded().Add([add](AdType type) { add("Loaded " + AdTypeName(type)); });
        Ads::OnFailedToLoad().Add([add](AdType type) { add("FailedToLoad " + AdTypeName(type)); });
        // The placement is dereferenced without a check, so tests that call Record must show with
        // a placement.
        Ads::OnDisplayed().Add(
            [add](AdType type, const AdPlacement& p) { add("Displayed " + AdTypeName(type) + " " + *p); });
        // Keeps the whole event beside its line, so that a test can check the amount, network and
        // placement too.
        Ads::OnRevenue().Add([add, this](const AdRevenueEvent& e) {
            revenue.push_back(e);
            add("Revenue " + AdTypeName(e.Type));
        });
        Ads::OnRewarded().Add([add](const AdPlacement& p) { add("Rewarded " + *p); });
        Ads::OnClosed().Add([add](AdType type, const AdPlacement& p) { add("Closed " + AdTypeName(type) + " " + *p); });
    }

    // Drops the times, so that the order of events can be compared exactly while the times get a
    // tolerance.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, at] : events) names.push_back(name);
        return names;
    }

    struct Stamped {
        std::string name;
        double at;
    };
    std::vector<Stamped> events;
    std::vector<AdRevenueEvent> revenue;
};

TEST_F(DummyAdProviderTest, CreatePutsItOnAPersistentObjectNamedAfterTheFormat) {
    const auto provider = DummyAdProvider::Create(AdType::Interstitial);
    EXPECT_EQ(provider->GetGameObject().Name(), "@DummyAdProvider_Interstitial");
    EXPECT_EQ(DummyAdProvider::Create(AdType::Rewarded)->GetGameObject().Name(), "@DummyAdProvider_Rewarded");
    EXPECT_EQ(provider->Network(), "Dummy");
    EXPECT_EQ(provider->Type(), AdType::Interstitial);
    EXPECT_FALSE(provider->IsReady());

    // It stays, and keeps serving the hub, across a scene load.
    Ads::SetProvider(provider);
    // A delay of 0 completes the load inside the call, so readiness can be checked below without
    // running a frame.
    provider->loadDelaySeconds = 0;
    // The next scene builds nothing, so an object found after the load can only be one that was
    // carried over.
    engine::SceneManager::Register("Next", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Frame();
    // The handle tests false once its object is destroyed, so this has to hold before the provider
    // is used again.
    ASSERT_TRUE(provider);
    EXPECT_EQ(engine::GameObject::Find("@DummyAdProvider_Interstitial")->GetComponent<DummyAdProvider>(),
              provider.Get());
    Ads::LoadInterstitial();
    EXPECT_TRUE(Ads::IsInterstitialReady());
}

TEST_F(DummyAdProviderTest, LoadAndShowRaiseTheirEventsInOrderAfterTheirDelays) {
    struct Case {
        AdType type;
        float loadDelay;
        float showDelay;
        std::vector<std::string> afterShow;  // once the show delay has passed
    };
    // The rewarded format alone expects a Rewarded line, between the revenue and the close. The
    // negative load delay of the banner case must act like 0.
    const std::vector<Case> cases{
        {AdType::Rewarded, 0.5f, 1.0f, {"Revenue Rewarded", "Rewarded watch_ad", "Closed Rewarded watch_ad"}},
        {AdType::Interstitial, 0.5f, 1.0f, {"Revenue Interstitial", "Closed Interstitial watch_ad"}},
        {AdType::Rewarded, 0.0f, 0.0f, {"Revenue Rewarded", "Rewarded watch_ad", "Closed Rewarded watch_ad"}},
        {AdType::Banner, -1.0f, 0.0f, {"Revenue Banner", "Closed Banner watch_ad"}},
        {AdType::AppOpen, 0.0f, 2.0f, {"Revenue AppOpen", "Closed AppOpen watch_ad"}},
    };
    for (const Case& c : cases) {
        const std::string name = AdTypeName(c.type);
        SCOPED_TRACE(name + " " + std::to_string(c.loadDelay) + " " + std::to_string(c.showDelay));
        // Each case needs a fresh run: Record adds its handlers again, and the load time is
        // compared with the absolute clock, so old handlers or an old clock would spoil the next
        // case.
        StartRun();
        events.clear();
        revenue.clear();
        engine::LogCapture log;
        Record();
        const auto provider = DummyAdProvider::Create(c.type);
        provider->loadDelaySeconds = c.loadDelay;
        provider->showDelaySeconds = c.showDelay;
        Ads::SetProvider(provider);

        Ads::Load(c.type);
        // Looks just before and just after the delay: for 0.5 there is no event at 0.45 s, and the
        // ad is loaded by 0.55 s.
        if (c.loadDelay > 0) {
            EXPECT_FALSE(Ads::IsReady(c.type));
            Seconds(c.loadDelay - 0.05);
            EXPECT_TRUE(events.empty());
            Seconds(0.1);
        }
        ASSERT_EQ(Names(), std::vector<std::string>{"Loaded " + name});
        EXPECT_NEAR(events[0].at, std::max(0.0f, c.loadDelay), kFrame);
        EXPECT_TRUE(Ads::IsReady(c.type));

        const double shownAt = engine::Time::RealtimeSinceStartup();
        Ads::Show(c.type, "watch_ad");
        EXPECT_FALSE(Ads::IsReady(c.type));
        // With a show delay just Loaded and Displayed have come. Without one the show runs to its
        // close inside the call, so a rewarded ad has 2 + 3 = 5 events. The assert also guards the
        // index on the next line.
        ASSERT_EQ(events.size(), c.showDelay > 0 ? 2u : 2u + c.afterShow.size());
        EXPECT_EQ(events[1].name, "Displayed " + name + " watch_ad");
        if (c.showDelay > 0) {
            Seconds(c.showDelay - 0.05);
            EXPECT_EQ(events.size(), 2u);
            Seconds(0.1);
        }
        std::vector<std::string> expected{"Loaded " + name, "Displayed " + name + " watch_ad"};
        expected.insert(expected.end(), c.afterShow.begin(), c.afterShow.end());
        EXPECT_EQ(Names(), expected);
        // Starts at 2 to pass over Loaded and Displayed; the events after them all share the
        // moment the show ends.
        for (std::size_t i = 2; i < events.size(); ++i) EXPECT_NEAR(events[i].at - shownAt, c.showDelay, kFrame);

        ASSERT_EQ(revenue.size(), 1u);
        EXPECT_EQ(revenue[0].Type, c.type);
        EXPECT_EQ(revenue[0].AdUnitId, std::nullopt);
        EXPECT_EQ(revenue[0].Network, "Dummy");
        EXPECT_EQ(revenue[0].Placement, "watch_ad");
        EXPECT_EQ(revenue[0].Revenue, 0.01);
        EXPECT_EQ(revenue[0].Currency, "USD");
        // Compares the full list, so any extra message, such as a warning, fails the case.
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Halvicorn.Ads:Dummy] " + name + " loaded.",
                                                            "[Halvicorn.Ads:Dummy] " + name + " shown @ 'watch_ad'."}));
    }
}

TEST_F(DummyAdProviderTest, ShowWhenNotReadyOnlyWarns) {
    Record();
    engine::LogCapture log;
    const auto provider = DummyAdProvider::Create(AdType::Interstitial);
    provider->loadDelaySeconds = 0;
    provider->showDelaySeconds = 0;
    Ads::SetProvider(provider);

    // Nothing has been loaded yet, so this show gives the first of the two warnings and raises no
    // event.
    Ads::ShowInterstitial("content_exit_boss_2");
    Ads::LoadInterstitial();
    Ads::ShowInterstitial("content_exit_boss_2");
    // Not ready again until the next load.
    Ads::ShowInterstitial("content_exit_boss_2");
    // Leaves time for a wrongly started show to raise its events before the list is compared.
    Seconds(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Loaded Interstitial", "Displayed Interstitial content_exit_boss_2",
                                                 "Revenue Interstitial", "Closed Interstitial content_exit_boss_2"}));
    const std::string warning = "[Halvicorn.Ads:Dummy] Interstitial not ready — call Load first.";
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), (std::vector<std::string>{warning, warning}));
}

TEST_F(DummyAdProviderTest, LoadWhileWaitingStartsTheWaitOverAndLoadWhenReadyDoesNothing) {
    Record();
    const auto provider = DummyAdProvider::Create(AdType::Rewarded);
    Ads::SetProvider(provider);
    // Loads at 0 s and again at 0.3 s. Nothing has come by 0.7 s, so the first wait was dropped,
    // and the ad loads at 0.3 + 0.5 = 0.8 s. The third load, at 0.9 s, finds it ready and adds no
    // second event.
    provider->Load();
    Seconds(0.3);
    provider->Load();
    Seconds(0.4);
    EXPECT_TRUE(events.empty());
    Seconds(0.2);
    provider->Load();
    Seconds(1.0);
    ASSERT_EQ(Names(), std::vector<std::string>{"Loaded Rewarded"});
    EXPECT_NEAR(events[0].at, 0.8, kFrame);
}

TEST_F(DummyAdProviderTest, LoadDuringAShowLeavesTheShowToEndWithItsClose) {
    Record();
    const auto provider = DummyAdProvider::Create(AdType::Rewarded);
    provider->loadDelaySeconds = 0.2f;
    Ads::SetProvider(provider);
    provider->Load();
    Seconds(0.3);
    // This show starts at 0.3 s and the second one at 0.7 s, after a reload. Each keeps its own
    // wait and its own placement, so the reward and close of "watch_ad" come complete before those
    // of "again".
    provider->Show("watch_ad");
    Seconds(0.1);
    provider->Load();
    Seconds(0.3);
    provider->Show("again");  // ready again while the first show waits
    Seconds(1.5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Loaded Rewarded", "Displayed Rewarded watch_ad", "Loaded Rewarded",
                                                 "Displayed Rewarded again", "Revenue Rewarded", "Rewarded watch_ad",
                                                 "Closed Rewarded watch_ad", "Revenue Rewarded", "Rewarded again",
                                                 "Closed Rewarded again"}));
}

TEST_F(DummyAdProviderTest, AProviderWhoseObjectIsDestroyedWhileWaitingIsNeverCalledAgain) {
    Record();
    engine::LogCapture log;
    const auto provider = DummyAdProvider::Create(AdType::Rewarded);
    Ads::SetProvider(provider);
    // The first load completes at once so that the show can start. Raising the delay afterwards
    // leaves two waits pending when the object is destroyed: the end of the show and the second
    // load.
    provider->loadDelaySeconds = 0;
    provider->Load();
    provider->Show("watch_ad");
    provider->loadDelaySeconds = 0.5f;
    provider->Load();
    engine::SceneGraph::Destroy(&provider->GetGameObject());
    Seconds(2);
    EXPECT_FALSE(provider);
    // The hub answers null for a provider whose object is gone, although it was never unregistered
    // here.
    EXPECT_EQ(Ads::GetProvider(AdType::Rewarded), nullptr);
    EXPECT_FALSE(Ads::IsRewardedReady());
    // Requests to the hub now do nothing at all: the full log below holds no warning from them.
    Ads::LoadRewarded();
    Ads::ShowRewarded("watch_ad");
    Seconds(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Loaded Rewarded", "Displayed Rewarded watch_ad"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Halvicorn.Ads:Dummy] Rewarded loaded.",
                                                        "[Halvicorn.Ads:Dummy] Rewarded shown @ 'watch_ad'."}));
}

TEST_F(DummyAdProviderTest, AHandlerErrorInAWaitingStepIsLoggedAndStaysOutOfTheFrame) {
    engine::LogCapture log;
    const auto provider = DummyAdProvider::Create(AdType::Rewarded);
    provider->loadDelaySeconds = 0;
    Ads::SetProvider(provider);
    // The show delay keeps its default, so the reward is raised from a later frame and not inside
    // ShowRewarded. The error therefore surfaces in the provider's routine, where the engine logs
    // it under the object's name.
    Ads::OnRewarded().Add([](const AdPlacement&) { throw std::runtime_error("boom"); });
    Ads::LoadRewarded();
    Ads::ShowRewarded("watch_ad");
    EXPECT_NO_THROW(Seconds(2));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Engine] Routine on '@DummyAdProvider_Rewarded' failed: boom"});
}

}  // namespace
