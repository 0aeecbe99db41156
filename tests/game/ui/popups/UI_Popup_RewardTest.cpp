// The shipped reward popup over the reward box service, tapped through the input stream.
#include "ui/popups/UI_Popup_Reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/currency/CurrencyManager.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/currency/Stars.h"
#include "core/scene/TransformFinder.h"
#include "core/time/ServerTime.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UI_Button.h"
#include "progression/RewardBoxService.h"
#include "support/CurrencyEarnings.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

constexpr std::int64_t Start = 1'800'000'000;

class UI_Popup_RewardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        ServiceRootUI::Set(&ui_);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        wallets_ = std::make_unique<CurrencyManager>(earnings_);
        ServiceRootCurrency::Set(wallets_.get());
        LaboratoryCurrencies::SetAnalytics(earnings_);
        clock_->now = Start;
        ServerTime::SetSource(clock_);
    }

    // The popup open and showing the offer, its opening transition over.
    UI_Popup_Reward& Show(const RewardBoxOffer& offer) {
        UI_Popup_Reward* popup = ui_.OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward");
        if (!popup) throw std::runtime_error("the popup did not open");
        popup->Show(offer, [this] { ++closed_; });
        Seconds(0.5);
        return *popup;
    }
    engine::GameObject& Part(UI_Popup_Reward& popup, std::string_view name) {
        return *TransformFinder::Child(&popup.GetGameObject(), name, "test");
    }
    bool ClaimInteractable(UI_Popup_Reward& popup) {
        return Part(popup, "btnClaim").GetComponent<halvicorn::UI_Button>()->IsInteractable();
    }
    // The offer is no longer pending when the next one comes once its cooldown is over.
    bool Settled() {
        clock_->now = Start + RewardBoxService::OfferCooldownSeconds;
        return RewardBoxService::TryCreateOffer().has_value();
    }
    static std::int32_t Balance(CurrencyType currency) {
        return currency == CurrencyType::Star ? Stars::Amount()
                                              : LaboratoryCurrencies::Amount(LaboratoryCurrencyType::YellowCore);
    }

    UIManager ui_;
    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    std::shared_ptr<testing_support::CurrencyEarnings> earnings_ =
        std::make_shared<testing_support::CurrencyEarnings>();
    std::unique_ptr<CurrencyManager> wallets_;
    UiDriver driver_;
    int closed_ = 0;
};

TEST_F(UI_Popup_RewardTest, WithoutAValidOfferTheClaimButtonIsOffAndCloseStillReportsOnce) {
    UI_Popup_Reward& popup = Show(RewardBoxOffer{});
    EXPECT_FALSE(ClaimInteractable(popup));
    driver_.Click(Part(popup, "btnClose"));
    Seconds(0.5);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Reward>(), nullptr);
    EXPECT_EQ(closed_, 1);
}

TEST_F(UI_Popup_RewardTest, APopupReleasedWithoutAClaimCancelsTheOfferAndReportsOnce) {
    const RewardBoxOffer offer = *RewardBoxService::TryCreateOffer();
    UI_Popup_Reward& popup = Show(offer);
    EXPECT_TRUE(ClaimInteractable(popup));
    ui_.CloseAllPopups();
    EXPECT_EQ(closed_, 1);
    EXPECT_TRUE(Settled());
}

TEST_F(UI_Popup_RewardTest, AClaimWaitingForTheClockWhenThePopupGoesStillPaysOnce) {
    const RewardBoxOffer offer = *RewardBoxService::TryCreateOffer();
    UI_Popup_Reward& popup = Show(offer);
    clock_->now.reset();
    driver_.Click(Part(popup, "btnClaim"));
    EXPECT_FALSE(ClaimInteractable(popup)) << "no second claim while one runs";
    ui_.CloseAllPopups();
    EXPECT_EQ(closed_, 1);

    clock_->FinishSynchronizations(Start + 30);
    Frames(3);
    EXPECT_EQ(Balance(offer.Currency), offer.Amount);
    EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace quorbit
