// The daily free reward button as the shop's free stars use it, on the shop manager's server day.
#include "ui/popups/UI_DailyFreeRewardButton.h"

#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "core/ads/AdManager.h"
#include "core/ads/ServiceRootAd.h"
#include "core/currency/Stars.h"
#include "framework/ads/Ads.h"
#include "game/ui/popups/CurrencyButtonsFixture.h"
#include "support/FakeAdPolicyServices.h"
#include "support/FakeAdProvider.h"

namespace quorbit {
namespace {

// Checks the daily reward button in its free form and its rewarded advert form, both of which
// count claims in the shop manager under the same key. A test sets the day's count, configures a
// button, claims by tap or by Claim, and steps a few frames before it reads the balance, the label
// and claimed_. The fake clock moves the server day, and the fake advert provider decides when an
// advert pays.
constexpr std::string_view Key = ShopManager::DailyFreeStarKey;

class UI_DailyFreeRewardButtonTest : public testing_support::CurrencyButtonsFixture {
protected:
    // The shop's free stars: 40 a claim, two a day, counted as "claims left/limit".
    UI_DailyFreeRewardButton& FreeStars() {
        UI_DailyFreeRewardButton& button = Button<UI_DailyFreeRewardButton>("btnFree");
        button.ConfigureDailyFreeReward(std::string(Key), CurrencyType::Star, 40, 2, [this] { ++claimed_; });
        button.UseCountOnlyLabel();
        return button;
    }
    static std::string Label(UI_DailyFreeRewardButton& button) { return button.Text().value_or("<none>"); }

    int claimed_ = 0;
};

// The same claims behind a rewarded advert, with a ready fake provider.
class DailyRewardedAdTest : public UI_DailyFreeRewardButtonTest {
protected:
    void SetUp() override {
        UI_DailyFreeRewardButtonTest::SetUp();
        // The provider is installed and marked ready before the ad manager starts, so an advert is
        // available from the first claim.
        halvicorn::Ads::SetProvider(rewarded_);
        rewarded_->ready = true;
        ads_.Initialize();
        ServiceRootAd::Set(&ads_);
    }
    void TearDown() override {
        // The ad manager is cleared before the base fixture takes down what it set up.
        ads_.Clear();
        UI_DailyFreeRewardButtonTest::TearDown();
    }

    std::shared_ptr<testing_support::FakeAdProvider> rewarded_ =
        std::make_shared<testing_support::FakeAdProvider>(halvicorn::AdType::Rewarded);
    AdManager ads_{std::make_shared<testing_support::FakeAdPolicyServices>()};
};

TEST_F(UI_DailyFreeRewardButtonTest, TheLastClaimOfTheDayTurnsTheButtonOffUntilTheNextServerDay) {
    // One of the two daily claims is used up beforehand, so the tap below is the last one.
    shop_.IncrementFreeCountToday(Key);
    UI_DailyFreeRewardButton& button = FreeStars();
    EXPECT_EQ(Label(button), "1/2");
    EXPECT_TRUE(Interactable(button));

    driver_.Click(button.GetGameObject());
    Frames(2);
    EXPECT_EQ(Stars::Amount(), 40);
    EXPECT_EQ(claimed_, 1);
    EXPECT_EQ(Label(button), "0/2");
    EXPECT_FALSE(Interactable(button));

    button.Claim();  // a programmatic tap past the limit
    Frames(2);
    EXPECT_EQ(Stars::Amount(), 40);

    *clock_->now += 86'400;
    // The clock has moved on by 86,400 seconds, one full day. The refresh picks up the new day,
    // the used count returns to 0 and the label reads 2/2.
    shop_.RefreshDailyState();
    EXPECT_EQ(Label(button), "2/2");
    EXPECT_TRUE(Interactable(button));
}

TEST_F(DailyRewardedAdTest, AnAdvertWatchedAfterTheLastClaimWasUsedElsewhereGrantsNothing) {
    shop_.IncrementFreeCountToday(Key);
    UI_DailyFreeRewardButton& advert = Button<UI_DailyFreeRewardButton>("btnAd");
    advert.ConfigureDailyRewardedAd(std::string(Key), CurrencyType::Star, 40, 2, "shop_star", [this] { ++claimed_; });
    // Starts the advert while one claim is left. Neither stars nor a claim are booked until the
    // advert pays.
    advert.Claim();
    ASSERT_EQ(rewarded_->shows, std::vector<halvicorn::AdPlacement>{"shop_star"});
    EXPECT_EQ(Stars::Amount(), 0) << "nothing before the advert pays";

    // The free button shares the key, so it takes the last claim while the advert is still
    // showing.
    FreeStars().Claim();
    Frames(2);
    EXPECT_EQ(claimed_, 1);
    // The reward arrives when the count is already 2 of 2, so the limit has to be checked again
    // here. Otherwise the balance would reach 80.
    rewarded_->rewarded.Raise("shop_star");
    rewarded_->closed.Raise("shop_star");
    Frames(2);
    EXPECT_EQ(Stars::Amount(), 40);
    EXPECT_EQ(shop_.GetFreeCountToday(Key), 2);
    EXPECT_EQ(claimed_, 1);
}

TEST_F(UI_DailyFreeRewardButtonTest, WithoutAKeyAnAmountOrALimitTheButtonIsNotConfigured) {
    // Each row breaks one argument: an empty key, an amount of 0, or a limit of -1.
    for (auto [key, amount, limit] : {std::tuple{"", 40, 2}, std::tuple{"k", 0, 2}, std::tuple{"k", 40, -1}}) {
        UI_DailyFreeRewardButton& button = Button<UI_DailyFreeRewardButton>("btnFree");
        button.SetText("authored");
        button.ConfigureDailyFreeReward(key, CurrencyType::Star, amount, limit);
        button.Claim();
        Frames(2);
        // The label would change if the button had accepted the setup, and the printed values tell
        // which row failed.
        EXPECT_EQ(Label(button), "authored") << key << amount << limit;
    }
    EXPECT_EQ(Stars::Amount(), 0);
}

}  // namespace
}  // namespace quorbit
