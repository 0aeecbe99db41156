/*
 * Checks the cooldown between ad shows: how its key is built, which of the configured times
 * applies, and when a request is allowed. Allow both answers and, when it says yes, stores the
 * present real time as the key's last show, so asking twice is not neutral. The last tests cover
 * Reset and Record and the path through the Ads hub.
 */
#include "framework/ads/FrequencyCap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "framework/ads/Ads.h"
#include "support/AdsFixture.h"

namespace {

using halvicorn::AdPlacement;
using halvicorn::Ads;
using halvicorn::AdType;
using halvicorn::FrequencyCap;

class FrequencyCapTest : public testing_support::AdsFixture {
protected:
    // Runs one frame that ends at the given real time.
    static void At(double seconds) { Frame(seconds - engine::Time::RealtimeSinceStartup()); }
};

TEST_F(FrequencyCapTest, KeyIsTheTypeNameAloneWithoutPlacement) {
    struct Case {
        AdType type;
        AdPlacement placement;
        const char* key;
    };
    // An empty placement and none at all give the same bare key, so both share one cooldown.
    for (const Case& c : {Case{AdType::Interstitial, "", "Interstitial"}, Case{AdType::Banner, std::nullopt, "Banner"},
                          Case{AdType::Rewarded, "watch_ad", "Rewarded:watch_ad"},
                          Case{AdType::AppOpen, "app_open_resume", "AppOpen:app_open_resume"},
                          Case{AdType::Interstitial, "content_exit_boss_2", "Interstitial:content_exit_boss_2"}}) {
        EXPECT_EQ(FrequencyCap::Key(c.type, c.placement), c.key);
    }
}

TEST_F(FrequencyCapTest, CooldownRunsFromTheLastAllowedShowOnRealTime) {
    FrequencyCap::Configure(AdType::Interstitial, 30);
    // The game's time scale does not stretch the cooldown.
    engine::Time::SetTimeScale(0);
    struct Step {
        double at;
        bool allowed;
    };
    // A refused request leaves the reference time where it was.
    for (const Step step :
         {Step{10.0, true}, Step{39.9, false}, Step{40.0, true}, Step{69.9, false}, Step{70.0, true}}) {
        // At moves forward by the difference to the present clock, so the steps must be in rising
        // order of time.
        At(step.at);
        // At 39.9 just 29.9 s have passed since 10.0, so the request is refused. Had that refusal
        // counted as a show, the one at 40.0 would be refused as well.
        EXPECT_EQ(FrequencyCap::Allow(AdType::Interstitial, "content_exit_boss_2"), step.allowed) << step.at;
    }
}

TEST_F(FrequencyCapTest, PlacementCooldownWinsOverTheTypesEvenAtZero) {
    FrequencyCap::Configure(AdType::Interstitial, 30);
    FrequencyCap::ConfigurePlacement("free", 0);
    FrequencyCap::ConfigurePlacement("short", 5);
    FrequencyCap::ConfigurePlacement("negative", -3);
    // An empty placement name is ignored: the case with placement "" still resolves to the type's
    // 30, not to 99.
    FrequencyCap::ConfigurePlacement("", 99);
    FrequencyCap::Configure(AdType::Banner, -1);
    struct Case {
        AdType type;
        AdPlacement placement;
        float cooldown;
        bool secondAllowed;  // a second request at once, after an allowed first one
    };
    // No reset is needed between cases, as each has a key of its own. The clock stands still here,
    // so the second request passes just when the cooldown is 0.
    for (const Case& c :
         {Case{AdType::Interstitial, "free", 0, true}, Case{AdType::Interstitial, "negative", 0, true},
          Case{AdType::Interstitial, "short", 5, false}, Case{AdType::Interstitial, "content_exit_boss_2", 30, false},
          Case{AdType::Interstitial, "", 30, false}, Case{AdType::Banner, "home", 0, true},
          Case{AdType::AppOpen, "app_open_resume", 0, true}, Case{AdType::Rewarded, "free", 0, true}}) {
        SCOPED_TRACE(FrequencyCap::Key(c.type, c.placement));
        EXPECT_EQ(FrequencyCap::ResolveCooldown(c.type, c.placement), c.cooldown);
        EXPECT_TRUE(FrequencyCap::Allow(c.type, c.placement));
        EXPECT_EQ(FrequencyCap::Allow(c.type, c.placement), c.secondAllowed);
    }
}

TEST_F(FrequencyCapTest, ResetForgetsTheLastShowsButKeepsTheCooldowns) {
    FrequencyCap::Configure(AdType::Interstitial, 30);
    At(1.0);
    ASSERT_TRUE(FrequencyCap::Allow(AdType::Interstitial, "a"));
    FrequencyCap::Reset();
    // The clock still reads 1.0, so the reset alone explains this yes. The refusal that follows
    // shows that the 30 s are still configured.
    EXPECT_TRUE(FrequencyCap::Allow(AdType::Interstitial, "a"));
    EXPECT_FALSE(FrequencyCap::Allow(AdType::Interstitial, "a"));
    // Record marks a show without asking first, so the next request for that key is refused.
    FrequencyCap::Record(AdType::Interstitial, "b");
    EXPECT_FALSE(FrequencyCap::Allow(AdType::Interstitial, "b"));
}

TEST_F(FrequencyCapTest, AnAllowedShowCountsEvenWhenNoProviderDisplaysIt) {
    // Keeps hold of the fake before the statics are reset, so that it can be registered after a
    // first show that reaches no provider. The data folder has to be set again as well.
    const auto provider = fakes[static_cast<int>(AdType::Interstitial)];
    engine::Engine::ResetStatics();
    platform::DataPaths::SetDataFolder(folder.Path() / "data");
    FrequencyCap::Configure(AdType::Interstitial, 30);
    At(5.0);
    Ads::ShowInterstitial("content_exit_boss_2");

    Ads::SetProvider(provider);
    At(20.0);
    Ads::ShowInterstitial("content_exit_boss_2");
    // 20 is 15 s after the request at 5, which counted although nothing was displayed. At 35 the
    // full 30 s are over.
    EXPECT_TRUE(provider->shows.empty());
    At(35.0);
    Ads::ShowInterstitial("content_exit_boss_2");
    EXPECT_EQ(provider->shows, std::vector<AdPlacement>{"content_exit_boss_2"});
}

}  // namespace
