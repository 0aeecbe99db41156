/*
 * Runs the real button component on a spawned UI template, from store events down to what is
 * active on screen. The fake provider's events pass through the hub to the button, which refreshes
 * its prices and whether it can be clicked. Completed purchases come back out through a static
 * event carrying the SKU and the button's position. Which button announces depends on the order of
 * enabling and of giving SKUs, so the order of steps matters.
 */
#include "framework/iap/UI_IAPButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/iap/IAP.h"
#include "support/FakeIAPProvider.h"
#include "support/IAPTest.h"
#include "support/UiDriver.h"
#include "support/UiTemplates.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using halvicorn::IAP;
using halvicorn::UI_IAPButton;
using testing_support::FakeIAPProvider;
using testing_support::UiDriver;
using testing_support::UiTemplates;

class UI_IAPButtonTest : public testing_support::IAPTest {
protected:
    void SetUp() override {
        IAPTest::SetUp();
        // Must come before Spawn, which builds its button from these templates.
        UiTemplates::UseFixtures();
        provider->metadata["pack"] = {
            .Sku = "pack", .LocalizedPrice = engine::Decimal(499, 2), .IsoCurrencyCode = "USD"};
        IAP::SetProvider(provider);
        UI_IAPButton::OnPurchaseComplete().Add([this](const std::string& sku, Vector3 position) {
            announced.push_back({sku, position});
        });
    }

    // The template supplies the SKU "pack", the route "shop" and a price multiplier of 2, which
    // the tests expect without setting them.
    static UI_IAPButton& Spawn() { return *UiTemplates::Spawn("UI_IAPButton_Test").GetComponent<UI_IAPButton>(); }

    // What the button shows: "Loading", "PriceLabel", "OriginalPrice" as they are active, with the texts.
    static std::vector<std::string> Shown(UI_IAPButton& button) {
        std::vector<std::string> shown;
        for (const std::string& path : UiDriver::ActivePaths(button.GetGameObject())) {
            // A container that shows nothing itself; its labels are listed under their own paths.
            if (path == "Prices") continue;
            const auto* label = button.GetGameObject().FindChild(path)->GetComponent<engine::Text>();
            // An object without a Text component, such as "Loading", is listed by its path alone.
            shown.push_back(label ? path + " " + label->GetText() : path);
        }
        return shown;
    }

    struct Announcement {
        std::string sku;
        // Tells the buttons apart, as they share one SKU.
        Vector3 position;
    };
    std::shared_ptr<FakeIAPProvider> provider = std::make_shared<FakeIAPProvider>();
    std::vector<Announcement> announced;
    UiDriver driver;
};

TEST_F(UI_IAPButtonTest, ThePriceShowsOnceTheStoreIsUpAndAPendingSkuLoadsAgain) {
    engine::LogCapture log;
    UI_IAPButton& button = Spawn();
    EXPECT_EQ(button.PurchaseRoute(), "shop");
    EXPECT_EQ(Shown(button), std::vector<std::string>{"Loading"});
    EXPECT_FALSE(button.Button()->IsInteractable());
    // Invokes the handler directly, although the button is not interactable, to reach the check
    // inside the click itself.
    button.Button()->OnClick().Invoke();
    EXPECT_TRUE(log.Contains("[Halvicorn.IAP] UI_IAPButton(pack) clicked before IAP initialized."));

    provider->Succeed();
    EXPECT_EQ(Shown(button), (std::vector<std::string>{"Prices/PriceLabel USD 4.99", "Prices/OriginalPrice USD 9.98"}));
    EXPECT_TRUE(button.Button()->IsInteractable());

    // A click through the UI, possible now that the button is interactable. It accounts for the
    // single purchase below, since the direct invoke while pending is turned away.
    driver.Click(button.GetGameObject());
    provider->pending.Raise("pack");
    EXPECT_EQ(Shown(button), std::vector<std::string>{"Loading"});
    EXPECT_FALSE(button.Button()->IsInteractable());
    button.Button()->OnClick().Invoke();
    EXPECT_EQ(provider->purchases, std::vector<std::string>{"pack"});
    EXPECT_EQ(log.Count("[Halvicorn.IAP] UI_IAPButton(pack) already pending — ignoring duplicate click."), 1);

    provider->failed.Raise("pack", halvicorn::PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(button.Button()->IsInteractable());
    // Takes effect at once, without a store event. The new SKU has no metadata, so the dash
    // appears and the button is locked.
    button.SetSku("unknown");
    EXPECT_EQ(Shown(button), std::vector<std::string>{"Prices/PriceLabel —"});
    EXPECT_FALSE(button.Button()->IsInteractable());
}

TEST_F(UI_IAPButtonTest, OnlyTheLastEnabledButtonOfTheSkuAnnouncesACompletedPurchase) {
    provider->Succeed();
    UI_IAPButton& first = Spawn();
    // Enabled after the first one, so it is the recorded button for "pack" and its position is the
    // one announced.
    UI_IAPButton& second = Spawn();
    first.GetTransform().SetPosition({1, 2, 0});
    second.GetTransform().SetPosition({5, 6, 0});

    provider->Complete("pack");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].sku, "pack");
    EXPECT_EQ(announced[0].position, (Vector3{5, 6, 0}));

    second.GetGameObject().SetActive(false);
    provider->Complete("pack");
    EXPECT_EQ(announced.size(), 1u) << "the last one went away; the earlier one does not take over";

    first.GetGameObject().SetActive(false);
    // Enabling again records the first button anew. Merely staying active while the other went
    // away was not enough.
    first.GetGameObject().SetActive(true);
    // Another SKU and a completion without a result must both pass in silence.
    provider->Complete("other");
    provider->completed.Raise(std::nullopt);
    EXPECT_EQ(announced.size(), 1u);
    provider->Complete("pack");
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].position, (Vector3{1, 2, 0}));

    // This makes the second button the recorded one, so the announcement from {1, 2, 0} shows that
    // SetSku records the button even when the SKU is unchanged.
    second.GetGameObject().SetActive(true);
    first.SetSku("pack");  // given the SKU while active: the last one again
    provider->Complete("pack");
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[2].position, (Vector3{1, 2, 0}));
}

}  // namespace
