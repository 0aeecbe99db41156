/*
 * Checks the logic beneath a purchase button without building any UI. The displayed state is
 * computed afresh from the hub, which a fake provider moves through starting, ready, pending and
 * failed. The registry remembers one button id per SKU and is tested by itself, while the click
 * function asks the hub whether a purchase may start. Steps within a test build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/iap/IAP.h"
#include "framework/iap/IAPButtonClick.h"
#include "framework/iap/IAPButtonRegistry.h"
#include "framework/iap/IAPButtonState.h"
#include "support/FakeIAPProvider.h"
#include "support/IAPTest.h"

namespace {

using halvicorn::IAP;
using halvicorn::IAPButtonRegistry;
using halvicorn::IAPButtonState;
using testing_support::FakeIAPProvider;

class IAPButtonTest : public testing_support::IAPTest {
protected:
    void SetUp() override {
        IAPTest::SetUp();
        // No localized price text is given, so the expected "USD 4.99" has to be formatted from
        // the amount and the currency.
        provider->metadata["pack"] = {
            .Sku = "pack", .LocalizedPrice = engine::Decimal(499, 2), .IsoCurrencyCode = "USD"};
        IAP::SetProvider(provider);
    }
    // Shared with the hub, so a test can raise store events and change answers after handing it
    // over.
    std::shared_ptr<FakeIAPProvider> provider = std::make_shared<FakeIAPProvider>();
};

TEST_F(IAPButtonTest, StateFollowsTheStoreAndThePendingSet) {
    // One row: the arguments for the state and what it must hold. An absent text differs from the
    // dash, which is passed in as the text for a missing price.
    struct Step {
        const char* when;
        const char* sku;
        float multiplier;
        bool loading, interactable, showOriginal;
        std::optional<std::string> price, original;
    };
    const auto check = [](const Step& s) {
        const IAPButtonState state = IAPButtonState::Of(s.sku, s.multiplier, "—");
        EXPECT_EQ(state.loading, s.loading) << s.when;
        EXPECT_EQ(state.interactable, s.interactable) << s.when;
        EXPECT_EQ(state.showOriginalPrice, s.showOriginal) << s.when;
        EXPECT_EQ(state.priceText, s.price) << s.when;
        EXPECT_EQ(state.originalPriceText, s.original) << s.when;
    };
    check({"store starting", "pack", 1, true, false, false, std::nullopt, std::nullopt});
    provider->Succeed();
    check({"initialised", "pack", 1, false, true, false, "USD 4.99", std::nullopt});
    // The original price is the price times the multiplier, 4.99 * 2 = 9.98. At a multiplier of 1
    // it would equal the price and is left out.
    check({"doubled reference price", "pack", 2, false, true, true, "USD 4.99", "USD 9.98"});
    check({"no metadata", "other", 2, false, false, false, "—", std::nullopt});
    provider->pending.Raise("pack");
    // Pending hides the prices of this SKU and shows loading; the next row shows that other SKUs
    // are untouched.
    check({"pending", "pack", 2, true, false, false, std::nullopt, std::nullopt});
    check({"another SKU pending", "other", 1, false, false, false, "—", std::nullopt});
    provider->Complete("pack");
    // The flag is lowered by hand before the failure is raised. Not being initialised alone would
    // mean loading; the failure ends that, and known metadata keeps the button usable.
    provider->initialized = false;
    provider->initializeFailed.Raise("offline");
    check({"store failed", "pack", 1, false, true, false, "USD 4.99", std::nullopt});
    provider->metadata.clear();
    check({"store failed, no metadata", "pack", 1, false, false, false, "—", std::nullopt});
}

TEST_F(IAPButtonTest, OnlyTheLastEnabledButtonOfASkuAnnounces) {
    const auto first = IAPButtonRegistry::NewId();
    const auto second = IAPButtonRegistry::NewId();
    IAPButtonRegistry::RecordLast("pack", first);
    // Replaces the first id, since a SKU has one recorded button.
    IAPButtonRegistry::RecordLast("pack", second);
    EXPECT_FALSE(IAPButtonRegistry::IsLast("pack", first));
    EXPECT_TRUE(IAPButtonRegistry::IsLast("pack", second));

    IAPButtonRegistry::Release("pack", first);  // not the recorded one: nothing changes
    EXPECT_TRUE(IAPButtonRegistry::IsLast("pack", second));
    // Releasing the recorded id leaves the SKU without one; the earlier button is not brought
    // back.
    IAPButtonRegistry::Release("pack", second);
    EXPECT_FALSE(IAPButtonRegistry::IsLast("pack", first));
    EXPECT_FALSE(IAPButtonRegistry::IsLast("pack", second));

    IAPButtonRegistry::RecordLast("pack", first);
    EXPECT_TRUE(IAPButtonRegistry::IsLast("pack", first));
    IAPButtonRegistry::ResetStatics();
    EXPECT_FALSE(IAPButtonRegistry::IsLast("pack", first));
    EXPECT_NE(IAPButtonRegistry::NewId(), second) << "ids are never reused";
}

TEST_F(IAPButtonTest, ClicksStartAPurchaseOnlyWhenReadyAndNotPending) {
    engine::LogCapture log;
    EXPECT_FALSE(halvicorn::ClickIAPButton("pack"));
    provider->Succeed();
    EXPECT_TRUE(halvicorn::ClickIAPButton("pack"));
    // Raised by hand to put the SKU in the pending set, which is what the next click is checked
    // against.
    provider->pending.Raise("pack");
    EXPECT_FALSE(halvicorn::ClickIAPButton("pack"));
    // Three clicks, one purchase: the early and the duplicate one never reach the provider. The
    // early click is logged as a warning, the duplicate as information.
    EXPECT_EQ(provider->purchases, std::vector<std::string>{"pack"});
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[Halvicorn.IAP] UI_IAPButton(pack) clicked before IAP initialized."});
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Info),
        std::vector<std::string>{"[Halvicorn.IAP] UI_IAPButton(pack) already pending — ignoring duplicate click."});
}

}  // namespace
