/*
 * Checks the Ads hub, which passes requests to one provider per ad type and relays the providers'
 * events to the game. Fake providers from the fixture count the calls they get and raise events by
 * hand, so both directions can be observed. The tests cover the removal flag and its storage,
 * handlers that throw, replaced or rejected providers, and the detaching on reset. StartRun begins
 * a new run in which stored preferences survive, so a test that calls it must look up its fakes
 * again through Fake.
 */
#include "framework/ads/Ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/ads/FrequencyCap.h"
#include "framework/ads/detail/AdGate.h"
#include "platform/prefs/Prefs.h"
#include "support/AdsFixture.h"

namespace {

using halvicorn::AdPlacement;
using halvicorn::AdRevenueEvent;
using halvicorn::Ads;
using halvicorn::AdType;
using halvicorn::AdTypeName;
using halvicorn::FrequencyCap;
using platform::Prefs;
using testing_support::FakeAdProvider;

// The tests write and read the stored flag directly under this key, so it must match the one the
// ads code uses.
constexpr const char* kRemovedKey = "Halvicorn.Ads.IsRemoved";

// Keeps a missing placement apart from an empty one: no value gives none, an empty string gives
// two quotes.
std::string Text(const AdPlacement& placement) { return placement ? "'" + *placement + "'" : "none"; }

class AdsTest : public testing_support::AdsFixture {
protected:
    // Every hub event as one line, in the order raised.
    void RecordHubEvents() {
        // The handlers capture this and append to events, so subscribe before raising; whatever
        // was raised earlier leaves no line.
        Ads::OnLoaded().Add([this](AdType type) { events.push_back("Loaded " + AdTypeName(type)); });
        Ads::OnFailedToLoad().Add([this](AdType type) { events.push_back("FailedToLoad " + AdTypeName(type)); });
        Ads::OnDisplayed().Add([this](AdType type, const AdPlacement& placement) {
            events.push_back("Displayed " + AdTypeName(type) + " " + Text(placement));
        });
        Ads::OnClosed().Add([this](AdType type, const AdPlacement& placement) {
            events.push_back("Closed " + AdTypeName(type) + " " + Text(placement));
        });
        // Type and placement come out of the event itself here, and std::to_string prints the
        // revenue with six decimals, so 0.02 reads 0.020000.
        Ads::OnRevenue().Add([this](const AdRevenueEvent& e) {
            events.push_back("Revenue " + AdTypeName(e.Type) + " " + e.Network + " " + Text(e.Placement) + " " +
                             std::to_string(e.Revenue) + " " + e.Currency);
        });
        Ads::OnRewarded().Add(
            [this](const AdPlacement& placement) { events.push_back("Rewarded " + Text(placement)); });
    }

    std::vector<std::string> events;
};

TEST_F(AdsTest, RemovedAdsBlockEveryFormatButRewardedAndRecordNothingInTheCap) {
    struct Case {
        AdType type;
        std::size_t shownWhileRemoved;
        std::size_t shownAfterwards;  // a blocked request left no last show, so the cap lets this one through
    };
    // Both counts are totals for the run. Rewarded stays at 1 because its first show went through
    // and started the 30-second cap, which holds back the second; the other types reach 1 only
    // with the second request.
    for (const Case c : {Case{AdType::Banner, 0, 1}, Case{AdType::Interstitial, 0, 1}, Case{AdType::Rewarded, 1, 1},
                         Case{AdType::AppOpen, 0, 1}}) {
        SCOPED_TRACE(AdTypeName(c.type));
        StartRun();
        FrequencyCap::Configure(c.type, 30);
        // The second argument, false, keeps the flag out of the preferences, so it applies to this
        // run only.
        Ads::SetRemoveAds(true, false);
        Ads::Show(c.type, "watch_ad");
        EXPECT_EQ(Fake(c.type).shows.size(), c.shownWhileRemoved);

        Ads::SetRemoveAds(false, false);
        Ads::Show(c.type, "watch_ad");
        EXPECT_EQ(Fake(c.type).shows.size(), c.shownAfterwards);
    }
}

// Removal blocks showing, not hiding: a banner already on screen when ads are removed must still
// be able to go away.
TEST_F(AdsTest, HideReachesTheBannerWhileAdsAreRemoved) {
    Ads::SetRemoveAds(true, false);
    Ads::HideBanner();
    EXPECT_EQ(Fake(AdType::Banner).hides, 1);
}

TEST_F(AdsTest, StoredRemovalFlagIsReadOnceAndOnlyOneMeansRemoved) {
    struct Case {
        std::optional<int> stored;
        bool removed;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored)
            Prefs::SetInt(kRemovedKey, *c.stored);
        else
            Prefs::DeleteKey(kRemovedKey);
        // Drops the value remembered from the previous case, so the next question reads the
        // preferences again.
        halvicorn::detail::AdGate::ResetStatics();
        EXPECT_EQ(Ads::IsRemoved(), c.removed);
        // Read at the first question only.
        Prefs::SetInt(kRemovedKey, c.removed ? 0 : 1);
        // The store now holds the opposite value, so an unchanged answer proves that the flag is
        // remembered and not read again.
        EXPECT_EQ(Ads::IsRemoved(), c.removed);
    }
}

TEST_F(AdsTest, SetRemoveAdsRaisesOnlyOnChangeAndStoresOnlyWhenPersisted) {
    std::vector<bool> changes;
    Ads::OnRemoveAdsChanged().Add([&](bool removed) { changes.push_back(removed); });

    Ads::SetRemoveAds(true, false);
    // Repeats the current value, so no second change may be raised.
    Ads::SetRemoveAds(true, false);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_FALSE(Prefs::HasKey(kRemovedKey));
    // An unpersisted change leaves both the key and the flush count untouched.
    EXPECT_EQ(Prefs::FlushCount(), 0);

    Ads::SetRemoveAds(false, true);
    // Each persisted change flushes once, which gives the count of 2 below; the last value stored
    // is true.
    Ads::SetRemoveAds(true, true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Prefs::FlushCount(), 2);

    // Flushed at once, so a new run reads it back.
    StartRun();
    EXPECT_TRUE(Ads::IsRemoved());
}

TEST_F(AdsTest, GuardedEventsLogAThrowingHandlerAndSkipTheLaterOnes) {
    struct Case {
        const char* name;
        // Takes a plain handler and wraps it in the signature of the event, so that one loop can
        // test events with different arguments.
        std::function<void(std::function<void()>)> subscribe;
        std::function<void()> raise;
        const char* log;
    };
    // The fake is looked up only when raise runs, after the StartRun of its case. Keep the removal
    // case last: the checks after the loop read the state it leaves behind.
    const std::vector<Case> cases{
        {"OnRevenue", [](std::function<void()> h) { Ads::OnRevenue().Add([h](const AdRevenueEvent&) { h(); }); },
         [this] { Fake(AdType::Rewarded).revenue.Raise(AdRevenueEvent{.Type = AdType::Rewarded, .Revenue = 0.01}); },
         "[Halvicorn.Ads] OnRevenue handler failed: boom"},
        {"OnRemoveAdsChanged", [](std::function<void()> h) { Ads::OnRemoveAdsChanged().Add([h](bool) { h(); }); },
         [] { Ads::SetRemoveAds(true, true); }, "[Halvicorn.Ads] OnRemoveAdsChanged handler failed: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        engine::LogCapture log;
        std::vector<std::string> ran;
        c.subscribe([&] { ran.push_back("first"); });
        // The middle handler throws, so the test can tell both that the earlier one ran and that
        // the later one was skipped.
        c.subscribe([&] {
            ran.push_back("second");
            throw std::runtime_error("boom");
        });
        c.subscribe([&] { ran.push_back("third"); });

        EXPECT_NO_THROW(c.raise());
        EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
        // Exactly one error per raise, naming the event and the exception's text.
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.log});
    }
    // The flag stays changed, and stored.
    EXPECT_TRUE(Ads::IsRemoved());
    // The flag was changed and stored although a handler threw, so a failing subscriber cannot
    // undo a removal.
    EXPECT_EQ(Prefs::GetInt(kRemovedKey), 1);
}

// Covers the five events that are relayed without a guard; revenue is absent because its handler
// errors are caught and logged, as the test above shows. An exception here travels through the
// relay and out of the provider's own Raise.
TEST_F(AdsTest, UnguardedRelaysPassAHandlerErrorBackToTheProvider) {
    const auto boom = [] { throw std::runtime_error("boom"); };
    Ads::OnLoaded().Add([&](AdType) { boom(); });
    Ads::OnFailedToLoad().Add([&](AdType) { boom(); });
    Ads::OnDisplayed().Add([&](AdType, const AdPlacement&) { boom(); });
    Ads::OnClosed().Add([&](AdType, const AdPlacement&) { boom(); });
    Ads::OnRewarded().Add([&](const AdPlacement&) { boom(); });

    FakeAdProvider& rewarded = Fake(AdType::Rewarded);
    EXPECT_THROW(rewarded.loaded.Raise(), std::runtime_error);
    EXPECT_THROW(rewarded.failedToLoad.Raise(), std::runtime_error);
    EXPECT_THROW(rewarded.displayed.Raise("watch_ad"), std::runtime_error);
    EXPECT_THROW(rewarded.closed.Raise("watch_ad"), std::runtime_error);
    EXPECT_THROW(rewarded.rewarded.Raise("watch_ad"), std::runtime_error);
}

TEST_F(AdsTest, RelaysCarryTheProvidersTypeAndTheEventsPlacement) {
    RecordHubEvents();
    FakeAdProvider& rewarded = Fake(AdType::Rewarded);
    FakeAdProvider& interstitial = Fake(AdType::Interstitial);
    // The raise has no argument, so the type in the recorded line can only come from the provider
    // that the hub wired.
    interstitial.loaded.Raise();
    rewarded.failedToLoad.Raise();
    interstitial.displayed.Raise("content_exit_boss_2");
    rewarded.revenue.Raise(AdRevenueEvent{
        .Type = AdType::Rewarded, .Network = "Fake", .Placement = "watch_ad", .Revenue = 0.02, .Currency = "USD"});
    // No placement here and an empty one in the last raise must arrive as two different things.
    rewarded.rewarded.Raise(std::nullopt);
    rewarded.closed.Raise("watch_ad");
    interstitial.closed.Raise("");

    EXPECT_EQ(events, (std::vector<std::string>{
                          "Loaded Interstitial",
                          "FailedToLoad Rewarded",
                          "Displayed Interstitial 'content_exit_boss_2'",
                          "Revenue Rewarded Fake 'watch_ad' 0.020000 USD",
                          "Rewarded none",
                          "Closed Rewarded 'watch_ad'",
                          "Closed Interstitial ''",
                      }));
}

TEST_F(AdsTest, ReplacedProviderStopsRelayingAndTheSameProviderIsWiredOnce) {
    RecordHubEvents();
    // The shared pointer keeps the replaced provider alive, so its handler counts can still be
    // read and its event raised.
    const std::shared_ptr<FakeAdProvider> first = fakes[static_cast<int>(AdType::Interstitial)];
    const auto second = std::make_shared<FakeAdProvider>(AdType::Interstitial);
    // One count for each of the six provider events: loaded, failed to load, displayed, closed,
    // revenue and rewarded.
    const std::vector<std::size_t> none(6, 0), once(6, 1);

    Ads::SetProvider(second);
    EXPECT_EQ(Ads::GetProvider(AdType::Interstitial), second.get());
    EXPECT_EQ(first->HandlerCounts(), none);
    // A relay left on the old provider would show up here as a line.
    first->displayed.Raise("old");
    EXPECT_TRUE(events.empty());

    // Setting the provider that is already in place must not add a second set of handlers, or each
    // event would be reported twice.
    Ads::SetProvider(second);
    EXPECT_EQ(second->HandlerCounts(), once);
    second->displayed.Raise("new");
    EXPECT_EQ(events, std::vector<std::string>{"Displayed Interstitial 'new'"});
    // The other slots are untouched.
    EXPECT_EQ(Fake(AdType::Rewarded).HandlerCounts(), once);
}

TEST_F(AdsTest, ProvidersOutsideTheSlotsAndEmptySlotsChangeNothing) {
    // The reset empties the slots that the fixture filled, so the loop below meets no provider at
    // all.
    engine::Engine::ResetStatics();
    platform::DataPaths::SetDataFolder(folder.Path() / "data");
    // The valid types run from 0 to 3, so 4 and -1 lie just outside on either side.
    const auto above = std::make_shared<FakeAdProvider>(static_cast<AdType>(4));
    const auto below = std::make_shared<FakeAdProvider>(static_cast<AdType>(-1));
    Ads::SetProvider(nullptr);
    Ads::SetProvider(above);
    Ads::SetProvider(below);
    EXPECT_EQ(above->HandlerCounts(), std::vector<std::size_t>(6, 0));
    EXPECT_EQ(below->HandlerCounts(), std::vector<std::size_t>(6, 0));

    // Goes through all four slots and both neighbours; Load, Show and Hide must return without
    // doing anything.
    for (const int value : {-1, 0, 1, 2, 3, 4}) {
        const auto type = static_cast<AdType>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(Ads::GetProvider(type), nullptr);
        EXPECT_FALSE(Ads::IsReady(type));
        Ads::Load(type);
        Ads::Show(type, "watch_ad");
        Ads::Hide(type);
    }
    EXPECT_EQ(above->loads + above->hides + static_cast<int>(above->shows.size()), 0);
}

TEST_F(AdsTest, ResetDetachesProvidersThatOutliveTheRun) {
    // Holding the provider past the reset is the point: handlers left on it would still lead into
    // the hub after the run has ended.
    const std::shared_ptr<FakeAdProvider> kept = fakes[static_cast<int>(AdType::Rewarded)];
    engine::Engine::ResetStatics();
    EXPECT_EQ(Ads::GetProvider(AdType::Rewarded), nullptr);
    EXPECT_EQ(kept->HandlerCounts(), std::vector<std::size_t>(6, 0));
}

}  // namespace
