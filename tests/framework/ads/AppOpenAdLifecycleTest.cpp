/*
 * Checks when returning to the app shows an app-open ad. The tests call the pause and focus
 * callbacks by hand, or in one case through the engine's Application, move time on with Frame, and
 * read the shows and loads counted by the fake provider. Two waits shape the numbers: 4 seconds
 * after creation before focus may show an ad, and 30 seconds between shows. That is why most tests
 * first let 5 or 6 seconds pass.
 */
#include "framework/ads/AppOpenAdLifecycle.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "framework/ads/Ads.h"
#include "support/AdsFixture.h"

namespace {

using halvicorn::AdPlacement;
using halvicorn::Ads;
using halvicorn::AdType;
using halvicorn::AppOpenAdLifecycle;
using testing_support::FakeAdProvider;

class AppOpenAdLifecycleTest : public testing_support::AdsFixture {
protected:
    // The fake exists only after the base set-up, so it is made ready afterwards. A test that
    // calls StartRun has to set this again.
    void SetUp() override {
        AdsFixture::SetUp();
        AppOpen().ready = true;
    }

    FakeAdProvider& AppOpen() { return Fake(AdType::AppOpen); }

    // Gives the lifecycle two chances to show, first when the pause ends and then on focus; a test
    // that counts one show relies on the cooldown to stop the second.
    static void Resume(AppOpenAdLifecycle& lifecycle) {
        lifecycle.OnApplicationPause(true);
        lifecycle.OnApplicationPause(false);
        lifecycle.OnApplicationFocus(true);
    }
};

TEST_F(AppOpenAdLifecycleTest, FocusTriesToShowOnlyAfterTheColdStartGrace) {
    struct Case {
        double focusAfter;  // seconds after creation
        bool shown;
    };
    // 3.9 and 4.0 frame the limit, and 4.0 itself already counts as past it.
    for (const Case c : {Case{2.0, false}, Case{3.9, false}, Case{4.0, true}, Case{12.0, true}}) {
        SCOPED_TRACE(c.focusAfter);
        StartRun();
        AppOpen().ready = true;
        // Creation happens a second into the run, so in the 3.9 case the clock has passed 4
        // seconds while the wait since creation has not.
        Frame(1.0);
        AppOpenAdLifecycle& lifecycle = AppOpenAdLifecycle::EnsureExists();
        Frame(c.focusAfter);
        lifecycle.OnApplicationFocus(false);
        lifecycle.OnApplicationFocus(true);
        EXPECT_EQ(AppOpen().shows.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(AppOpen().loads, 0);
    }
    // Looks at the run of the last case, the one at 12 seconds.
    EXPECT_EQ(AppOpen().shows, std::vector<AdPlacement>{"app_open_resume"});
}

TEST_F(AppOpenAdLifecycleTest, CooldownSpacesShowsAcrossResumes) {
    AppOpenAdLifecycle& lifecycle = AppOpenAdLifecycle::EnsureExists();
    Frame(6.0);
    Resume(lifecycle);  // the focus after the resume is stopped by the cooldown
    EXPECT_EQ(AppOpen().shows.size(), 1u);
    Frame(10.0);
    Resume(lifecycle);
    EXPECT_EQ(AppOpen().shows.size(), 1u);
    // 10 + 19.9 = 29.9 seconds since the first show, just short of the 30 needed. The two refused
    // tries must not restart the wait.
    Frame(19.9);
    Resume(lifecycle);
    EXPECT_EQ(AppOpen().shows.size(), 1u);
    Frame(0.1);  // 30 s after the first show
    Resume(lifecycle);
    EXPECT_EQ(AppOpen().shows.size(), 2u);
}

TEST_F(AppOpenAdLifecycleTest, ResumeWithoutReadyAdAsksForALoadAndStartsNoCooldown) {
    AppOpen().ready = false;
    AppOpenAdLifecycle& lifecycle = AppOpenAdLifecycle::EnsureExists();
    Frame(5.0);
    // Focus is left out so that the load request can be checked before a second chance to show
    // comes.
    lifecycle.OnApplicationPause(true);
    lifecycle.OnApplicationPause(false);
    EXPECT_EQ(AppOpen().loads, 1);
    EXPECT_TRUE(AppOpen().shows.empty());

    AppOpen().ready = true;
    // No time has passed since the failed try, so a show here proves that only a real show starts
    // the cooldown.
    lifecycle.OnApplicationFocus(true);
    EXPECT_EQ(AppOpen().shows.size(), 1u);
}

TEST_F(AppOpenAdLifecycleTest, NothingHappensWithoutAPauseOrWithAdsRemoved) {
    AppOpenAdLifecycle& lifecycle = AppOpenAdLifecycle::EnsureExists();
    Frame(5.0);
    // An end of pause with no pause before it is not a resume, even with an ad ready and the first
    // wait over.
    lifecycle.OnApplicationPause(false);
    EXPECT_TRUE(AppOpen().shows.empty());

    Ads::SetRemoveAds(true, false);
    Resume(lifecycle);
    EXPECT_TRUE(AppOpen().shows.empty());
    // With ads removed it does not even ask for a load.
    EXPECT_EQ(AppOpen().loads, 0);
}

TEST_F(AppOpenAdLifecycleTest, TheEnginesApplicationSignalsReachIt) {
    AppOpenAdLifecycle::EnsureExists();
    Frame(5.0);
    engine::Application::SetPaused(true);
    Frame();
    engine::Application::SetPaused(false);
    Frame();
    EXPECT_EQ(AppOpen().shows.size(), 1u);
}

TEST_F(AppOpenAdLifecycleTest, ASecondLifecycleStaysInertWhileOneIsLive) {
    AppOpenAdLifecycle& live = AppOpenAdLifecycle::EnsureExists();
    engine::GameObject& other = engine::GameObject::Create("Other");
    // Added directly and not through EnsureExists, which would have returned the live one.
    AppOpenAdLifecycle* second = &other.AddComponent<AppOpenAdLifecycle>();
    EXPECT_TRUE(live.IsLive());
    EXPECT_FALSE(second->IsLive());
    EXPECT_EQ(&AppOpenAdLifecycle::EnsureExists(), &live);

    Frame(5.0);
    Resume(*second);
    EXPECT_TRUE(AppOpen().shows.empty());
    // The end of the inert lifecycle must not clear the record of the live one. The pointer second
    // must not be used from here on.
    engine::SceneGraph::Destroy(&other);
    Frame();
    EXPECT_EQ(&AppOpenAdLifecycle::EnsureExists(), &live);
    Resume(live);
    // The inert lifecycle's resume started no cooldown, so the live one can show at once.
    EXPECT_EQ(AppOpen().shows.size(), 1u);
}

}  // namespace
