/*
 * Checks when the ad manager lets an interstitial or banner through to the ads facade and when it
 * holds it back. Tests set the state of the services, raise the fake ads' display and close
 * events, move the clocks and then read what the fakes and the stored preferences recorded. Two
 * clocks matter: real time within a run, and server time, which is stored so that the spacing
 * survives into the next run. A test that crosses runs calls StartRun and initializes a new
 * manager, which has only the stored values to go by.
 */
#include "core/ads/AdManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/simulator/SimulatorRuntime.h"
#include "framework/ads/Ads.h"
#include "platform/prefs/Prefs.h"
#include "support/AdManagerFixture.h"

namespace quorbit {
namespace {

using halvicorn::AdPlacement;
using halvicorn::Ads;
using halvicorn::AdType;
using platform::Prefs;

constexpr const char* kNotReadyWarning = "[AdManager] Interstitial ad is not ready. Loading requested.";

class AdManagerInterstitialTest : public testing_support::AdManagerFixture {
protected:
    std::vector<AdPlacement>& InterstitialShows() { return Fake(AdType::Interstitial).shows; }
};

TEST_F(AdManagerInterstitialTest, GatesRefuseInOrderAndOnlyAReadyAdIsShown) {
    struct Case {
        const char* name;
        bool removalOwned;
        bool removedInFacade;
        bool combatAdsUnlocked;
        bool ready;
        bool shown;
        int loads;
    };
    // The two rows with a service gate closed also have no ad ready, yet expect no load: those
    // gates must come before the readiness check, which would ask for one. The facade row has an
    // ad ready, so the flag alone refuses it.
    const Case cases[] = {
        {"open and ready", false, false, true, true, true, 0},
        {"not ready asks for a load", false, false, true, false, false, 1},
        {"removal product owned", true, false, true, false, false, 0},
        {"removal flag set in the facade", false, true, true, true, false, 0},
        {"combat ads still locked", false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own run, so the shows and loads counted on the fake start from zero.
        StartRun();
        AdManager manager(services);
        manager.Initialize();
        // Set after Initialize, so the manager has to read these when an ad is asked for, not once
        // at the start.
        services->removesInterstitialAds = c.removalOwned;
        services->isCombatAdsUnlocked = c.combatAdsUnlocked;
        Ads::SetRemoveAds(c.removedInFacade, false);
        Fake(AdType::Interstitial).ready = c.ready;
        log.Clear();

        EXPECT_EQ(manager.TryShowInterstitial("spot"), c.shown);
        EXPECT_EQ(InterstitialShows(), c.shown ? std::vector<AdPlacement>{"spot"} : std::vector<AdPlacement>{});
        EXPECT_EQ(Fake(AdType::Interstitial).loads, c.loads);
        // Each load request comes with exactly one warning, so the same number serves for both
        // counts.
        EXPECT_EQ(log.Count(kNotReadyWarning), c.loads);
    }
}

TEST_F(AdManagerInterstitialTest, InRunCooldownAndServerCooldownMustBothHavePassed) {
    // An interstitial closes at real time r and server time T; the next one is asked for later.
    struct Case {
        const char* name;
        double realSeconds;
        std::optional<std::int64_t> serverSeconds;  // none: the server clock is not known then
        bool allowed;
    };
    // Each clock is tried one second short while the other has reached 180 s. An unknown server
    // time refuses as well, even though the real clock alone would allow the ad.
    const Case cases[] = {
        {"server T+179", 180, 179, false},
        {"server T+180", 180, 180, true},
        {"real r+179 with server long past", 179, 5000, false},
        {"no trusted server time", 180, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        AdManager manager(services);
        manager.Initialize();
        Fake(AdType::Interstitial).ready = true;
        services->serverNow = 1'700'000'000;
        ShowAndClose(AdType::Interstitial);

        // Frame moves only the real clock here; the server time is set separately so that the two
        // can disagree.
        Frame(c.realSeconds);
        services->serverNow =
            c.serverSeconds ? std::optional<std::int64_t>{1'700'000'000 + *c.serverSeconds} : std::nullopt;
        EXPECT_EQ(manager.IsFullscreenCooldownReady(), c.allowed);
        EXPECT_EQ(manager.TryShowInterstitial("next"), c.allowed);
    }
}

TEST_F(AdManagerInterstitialTest, StoredServerTimeSpacesInterstitialsAcrossRuns) {
    struct Case {
        const char* name;
        const char* stored;
        std::optional<std::int64_t> serverNow;
        bool ready;
    };
    // Unreadable text counts as no earlier ad, while a readable time without a server time to
    // compare it with refuses. A stored time ahead of the server gives a negative distance, 999 -
    // 1000 = -1, and so refuses until 180 s past it. The lowest integer must count as long ago,
    // although 1180 minus it does not fit in 64 bits; a wrapped, negative result would refuse.
    const Case cases[] = {
        {"never written", "", std::nullopt, true},
        {"not an integer", "12:00", std::nullopt, true},
        {"white space and sign read", " +1000 ", 1180, true},
        {"179 s after", "1000", 1179, false},
        {"180 s after", "1000", 1180, true},
        {"stored in the server's future", "1000", 999, false},
        {"future, 179 s past it", "2000", 2179, false},
        {"future, 180 s past it", "2000", 2180, true},
        {"without server time", "1000", std::nullopt, false},
        {"lowest integer stored", "-9223372036854775808", 1180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same manager serves every row, so the stored time has to be read afresh at each
        // query.
        Prefs::SetString(AdManager::LastFullscreenAdUnixKey, c.stored);
        services->serverNow = c.serverNow;
        EXPECT_EQ(manager.IsFullscreenCooldownReady(), c.ready);
    }
}

TEST_F(AdManagerInterstitialTest, FullscreenEventsRecordTheirTimeAndBannerOrAppOpenOnesDoNot) {
    // These two types raise the same events but must leave both the stored time and the
    // in-progress state alone.
    for (AdType other : {AdType::Banner, AdType::AppOpen}) ShowAndClose(other);
    EXPECT_FALSE(Prefs::HasKey(AdManager::LastFullscreenAdUnixKey));
    EXPECT_FALSE(manager.IsFullscreenAdInProgress());

    Fake(AdType::Interstitial).displayed.Raise("spot");
    EXPECT_TRUE(manager.IsFullscreenAdInProgress());
    EXPECT_EQ(Prefs::GetString(AdManager::LastFullscreenAdUnixKey), "1700000000");
    Advance(30);
    // Closing overwrites the time written at display, so a long ad does not eat into the pause
    // after it.
    Fake(AdType::Interstitial).closed.Raise("spot");
    EXPECT_FALSE(manager.IsFullscreenAdInProgress());
    EXPECT_EQ(Prefs::GetString(AdManager::LastFullscreenAdUnixKey), "1700000030");

    // Flushed, so the next run still keeps its distance.
    StartRun();
    AdManager nextRun(services);
    nextRun.Initialize();
    Fake(AdType::Interstitial).ready = true;
    // The distance counts from the close. Measured from the display 30 s earlier it would already
    // be 209 s, and the ad would be allowed.
    services->serverNow = 1'700'000'030 + 179;
    EXPECT_FALSE(nextRun.TryShowInterstitial("spot"));
    services->serverNow = 1'700'000'030 + 180;
    EXPECT_TRUE(nextRun.TryShowInterstitial("spot"));
}

TEST_F(AdManagerInterstitialTest, RewardedAdWatched100SecondsAgoHoldsInterstitialsFor80More) {
    manager.ShowRewarded(nullptr, "flying_reward_box");
    // A rewarded ad's close starts the same 180 s pause as an interstitial's. Advance moves the
    // real and the server clock together, so 100 + 79 s is one second short and the next second
    // opens both.
    ShowAndClose(AdType::Rewarded, "flying_reward_box");

    Advance(100);
    EXPECT_FALSE(manager.TryShowInterstitial("spot"));
    Advance(79);
    EXPECT_FALSE(manager.TryShowInterstitial("spot"));
    Advance(1);
    EXPECT_TRUE(manager.TryShowInterstitial("spot"));
}

// Boss and MilkyWay exits share one stored counter that goes 0, 1 and back to 0 on the second
// exit. The placement is named after the exit that completes the pair: a Boss exit followed by a
// MilkyWay one gives the "mine" name.
TEST_F(AdManagerInterstitialTest, EverySecondBossOrMilkyWayExitTriesOneInterstitialAndTheCountSurvivesRuns) {
    manager.NotifyCombatContentEnded(ContentType::Boss, 3);
    EXPECT_EQ(Prefs::GetInt(AdManager::BossMineExitCountKey), 1);
    EXPECT_TRUE(InterstitialShows().empty());

    // A new run reads the flushed count: this is the second exit.
    StartRun();
    AdManager nextRun(services);
    nextRun.Initialize();
    Fake(AdType::Interstitial).ready = true;
    nextRun.NotifyCombatContentEnded(ContentType::MilkyWay, 1);
    EXPECT_EQ(InterstitialShows(), std::vector<AdPlacement>{"content_exit_mine_2"});
    EXPECT_EQ(Prefs::GetInt(AdManager::BossMineExitCountKey), 0);

    // The shown ad's close starts the cooldown, which refuses the next attempt; the count restarts anyway.
    ShowAndClose(AdType::Interstitial);
    nextRun.NotifyCombatContentEnded(ContentType::Boss, 1);
    nextRun.NotifyCombatContentEnded(ContentType::Boss, 1);
    // Still the one ad from before. The count goes back to 0 even on a refused try, so the next
    // attempt needs two more exits instead of coming at the very next one.
    EXPECT_EQ(InterstitialShows().size(), 1u);
    EXPECT_EQ(Prefs::GetInt(AdManager::BossMineExitCountKey), 0);

    Advance(180);
    nextRun.NotifyCombatContentEnded(ContentType::Boss, 1);
    nextRun.NotifyCombatContentEnded(ContentType::Boss, 1);
    EXPECT_EQ(InterstitialShows().back(), AdPlacement{"content_exit_boss_2"});
}

TEST_F(AdManagerInterstitialTest, ChallengeExitsTryOnlyAtEvenLevelsAboveZeroAndOtherModesNever) {
    struct Case {
        ContentType content;
        std::int32_t level;
        bool tried;
    };
    // Level 0 and -2 are even but not above zero. Idle and Invasion use level 2, which would pass
    // for Challenge, so it is the mode that stops them.
    const Case cases[] = {
        {ContentType::Challenge, 0, false}, {ContentType::Challenge, 1, false}, {ContentType::Challenge, 2, true},
        {ContentType::Challenge, 3, false}, {ContentType::Challenge, 4, true},  {ContentType::Challenge, -2, false},
        {ContentType::Idle, 2, false},      {ContentType::Invasion, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.content)) + " level " + std::to_string(c.level));
        // The shows pile up on one fake across the cases. No close is raised, so no cooldown keeps
        // level 4 from showing after level 2.
        InterstitialShows().clear();
        manager.NotifyCombatContentEnded(c.content, c.level);
        EXPECT_EQ(InterstitialShows(),
                  c.tried ? std::vector<AdPlacement>{"content_exit_challenge_even"} : std::vector<AdPlacement>{});
    }
    // The Boss and MilkyWay counter is not touched by these modes.
    EXPECT_FALSE(Prefs::HasKey(AdManager::BossMineExitCountKey));
}

TEST_F(AdManagerInterstitialTest, HuntingRunTriesAnInterstitialOnlyAfter180Seconds) {
    manager.NotifyHuntingContentEnded();  // no run under way
    manager.NotifyHuntingContentStarted();
    Advance(179);
    manager.NotifyHuntingContentEnded();
    EXPECT_TRUE(InterstitialShows().empty());
    manager.NotifyHuntingContentEnded();  // that run is over
    manager.NotifyHuntingContentStarted();
    // The time counts from the latest start and 180 s exactly is enough. One show in total means
    // that neither the short run nor the ends without a run made an attempt.
    Advance(180);
    manager.NotifyHuntingContentEnded();
    EXPECT_EQ(InterstitialShows(), std::vector<AdPlacement>{"content_exit_hunting_180s"});
}

TEST_F(AdManagerInterstitialTest, BannerShowsOnlyAfterTheFirstCombatAndWithoutRemoval) {
    struct Case {
        const char* name;
        bool removalOwned;
        bool enteredCombat;
        bool shown;
    };
    const Case cases[] = {
        {"shown", false, true, true},
        {"removal owned", true, true, false},
        {"no combat yet", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& banner = Fake(AdType::Banner);
        banner.shows.clear();
        banner.hides = 0;
        services->removesInterstitialAds = c.removalOwned;
        services->hasEnteredCombatContent = c.enteredCombat;
        manager.ShowBanner("combat_boss");
        EXPECT_EQ(banner.shows, c.shown ? std::vector<AdPlacement>{"combat_boss"} : std::vector<AdPlacement>{});
        // A refused banner is also hidden, so one already on screen does not stay there.
        EXPECT_EQ(banner.hides, c.shown ? 0 : 1);
    }
}

TEST_F(AdManagerInterstitialTest, StoreChangeHidesTheBannerOnceRemovalIsOwnedAndClearStopsListening) {
    auto& banner = Fake(AdType::Banner);
    services->storeChanged.Raise();
    // A store change alone hides nothing; removal must be owned by then.
    EXPECT_EQ(banner.hides, 0);
    services->removesInterstitialAds = true;
    // A second Initialize reports false and must not subscribe again, or the next store change
    // would hide the banner twice.
    EXPECT_FALSE(manager.Initialize());  // attached once, so one hide per change
    services->storeChanged.Raise();
    EXPECT_EQ(banner.hides, 1);

    // Clear has to drop the ad event handlers along with the store one: the interstitial closed
    // afterwards must leave no stored time.
    manager.Clear();
    services->storeChanged.Raise();
    ShowAndClose(AdType::Interstitial);
    EXPECT_EQ(banner.hides, 1);
    EXPECT_FALSE(Prefs::HasKey(AdManager::LastFullscreenAdUnixKey));
}

TEST_F(AdManagerInterstitialTest, SimulatorOnlyLogsBannerAndInterstitialCalls) {
    log.Clear();
    SimulatorRuntime::SetActive(true);
    manager.ShowBanner("combat_boss");
    manager.HideBanner();
    manager.ShowInterstitial("spot");
    EXPECT_TRUE(Fake(AdType::Banner).shows.empty());
    EXPECT_EQ(Fake(AdType::Banner).hides, 0);
    EXPECT_TRUE(InterstitialShows().empty());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Vudorede Rodododaz] AD banner simulated: combat_boss",
                                                        "[Vudorede Rodododaz] AD banner hide simulated.",
                                                        "[Vudorede Rodododaz] AD interstitial simulated: spot"}));
    // The flag is static state, so it has to be switched back by hand or it would stay on after
    // this test. The checks above are EXPECTs, which do not leave the test when they fail, so this
    // line is still reached. The same calls then get through to the fakes.
    SimulatorRuntime::SetActive(false);
    manager.ShowInterstitial("spot");
    manager.HideBanner();
    EXPECT_EQ(InterstitialShows(), std::vector<AdPlacement>{"spot"});
    EXPECT_EQ(Fake(AdType::Banner).hides, 1);
}

}  // namespace
}  // namespace quorbit
