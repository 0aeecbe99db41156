/*
 * Drives the dummy store through the static IAP hub and steps time with Seconds, so that the waits
 * for initialisation and purchase can be checked from both sides. The fixture launches a provider,
 * hands it to the hub and records what the hub raises; the tests then compare those records, the
 * hub's answers and the captured log. A purchase needs a finished initialisation first, while
 * metadata and restoring work without it. Owned and pending SKUs outlive Restart, which several
 * tests use to play a second run of the app.
 */
#include "framework/iap/DummyIAPProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "framework/iap/IAP.h"
#include "platform/prefs/Prefs.h"
#include "support/IAPTest.h"

namespace {

using halvicorn::DummyIAPProvider;
using halvicorn::DummyIAPSettings;
using halvicorn::IAP;
using halvicorn::IAPProduct;
using halvicorn::IAPProductType;
using halvicorn::PurchaseFailureReason;
using halvicorn::PurchaseResult;

class DummyIAPProviderTest : public testing_support::IAPTest {
protected:
    void SetUp() override {
        IAPTest::SetUp();
        Launch();
    }
    // A new provider handed to the hub, as the start-up does.
    void Launch(DummyIAPSettings settings = {}) {
        // The ref reads false once its object is gone, so this destroys a provider that is still
        // alive and leaves one in the scene after Create.
        if (dummy) engine::SceneGraph::Destroy(&dummy->GetGameObject());
        dummy = DummyIAPProvider::Create(
            {IAPProduct("noads", IAPProductType::NonConsumable), IAPProduct("gems", IAPProductType::Consumable)},
            std::move(settings));
        IAP::SetProvider(dummy);
        // Added at each launch. The restore test expects a single result after Restart and Launch,
        // which holds because Restart drops the earlier listeners.
        IAP::OnPurchaseCompleted().Add(
            [this](const std::optional<PurchaseResult>& result) { results.push_back(*result); });
        IAP::OnPurchaseFailed().Add([this](const std::string& sku, PurchaseFailureReason reason) {
            // A failure is kept as the SKU and the numeric value of the reason, such as "gems 8",
            // so renumbering the enum changes the expected texts.
            failures.push_back(sku + " " + std::to_string(static_cast<int>(reason)));
        });
    }
    void InitializeNow() {
        IAP::Initialize();
        // Longer than the default delay, which lies between 0.2 and 0.3 seconds. A failed ASSERT
        // here leaves this helper but not the test that called it.
        Seconds(0.3);
        ASSERT_TRUE(IAP::IsInitialized());
    }

    // Turns false when the provider's object is destroyed, although the fixture still holds it.
    engine::Ref<DummyIAPProvider> dummy;
    std::vector<PurchaseResult> results;
    std::vector<std::string> failures;
    // Built with the fixture and so before SetUp: messages from the first launch would be captured
    // too, and the exact comparisons rely on there being none.
    engine::LogCapture log;
};

TEST_F(DummyIAPProviderTest, PurchaseBeforeInitialisationFailsWithoutBecomingPending) {
    bool pendingSeen = false;
    IAP::OnPurchasePending().Add([&](const std::string&) { pendingSeen = true; });
    IAP::Purchase("gems");
    EXPECT_EQ(failures, std::vector<std::string>{"gems 8"});
    EXPECT_FALSE(pendingSeen);
    EXPECT_FALSE(IAP::IsPending("gems"));
}

TEST_F(DummyIAPProviderTest, InitialisesAfterItsDelayInRealTime) {
    int initialized = 0;
    IAP::OnInitialized().Add([&] { ++initialized; });
    // With scaled time standing still, initialisation can finish only if the wait runs on real
    // time.
    engine::Time::SetTimeScale(0);
    IAP::Initialize();
    IAP::Initialize();  // a second call while initialising starts nothing more
    // 0.2 seconds fall short of the delay; the next 0.1 makes 0.3 and passes it.
    Seconds(0.2);
    EXPECT_FALSE(IAP::IsInitialized());
    Seconds(0.1);
    EXPECT_TRUE(IAP::IsInitialized());
    IAP::Initialize();
    // A whole further delay, so that a third Initialize that had started a new wait would show up
    // as a second count.
    Seconds(0.3);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"[Halvicorn.IAP:Dummy] Initialized with 2 products."});
}

TEST_F(DummyIAPProviderTest, NoDelayInitialisesAtOnce) {
    Launch({.initializeDelaySeconds = 0});
    // No Seconds call follows: with a zero delay the hub must be ready when Initialize returns.
    IAP::Initialize();
    EXPECT_TRUE(IAP::IsInitialized());
}

TEST_F(DummyIAPProviderTest, PurchaseIsPendingThenCompletesWithANewTransactionId) {
    InitializeNow();
    IAP::Purchase("gems");
    EXPECT_TRUE(IAP::IsPending("gems"));
    // The purchase takes between 0.4 and 0.6 seconds: nothing has arrived here, and 0.2 later the
    // first one is done and "gems" can be bought again.
    Seconds(0.4);
    EXPECT_TRUE(results.empty());
    Seconds(0.2);
    IAP::Purchase("gems");
    Seconds(0.6);

    ASSERT_EQ(results.size(), 2u);
    // regex_match compares the whole id: "dummy-" and exactly 32 lower-case hex digits.
    const std::regex id("dummy-[0-9a-f]{32}");
    EXPECT_TRUE(std::regex_match(results[0].TransactionId, id)) << results[0].TransactionId;
    EXPECT_NE(results[0].TransactionId, results[1].TransactionId);
    EXPECT_EQ(results[0].Sku, "gems");
    EXPECT_EQ(results[0].Price, engine::Decimal(99, 2));
    EXPECT_EQ(results[0].Currency, "USD");
    EXPECT_FALSE(results[0].ReceiptJson.has_value());
    EXPECT_FALSE(results[0].IsRestore);
    EXPECT_FALSE(IAP::IsPending("gems"));
    EXPECT_FALSE(IAP::IsPurchased("gems")) << "a consumable is never owned";
    EXPECT_EQ(log.Count("[Halvicorn.IAP:Dummy] Purchased 'gems'."), 2);
}

TEST_F(DummyIAPProviderTest, OwnedNonConsumablesAreRestoredAfterARestart) {
    InitializeNow();
    IAP::Purchase("noads");
    IAP::Purchase("unlisted");  // bought like a consumable
    // Both purchases are in flight together, so one wait finishes both. "unlisted" is in no
    // product list and leaves no ownership, which is why a single SKU is restored below.
    Seconds(0.6);
    EXPECT_TRUE(IAP::IsPurchased("noads"));
    EXPECT_TRUE(IAP::GetMetadata("noads")->HasReceipt);

    Restart();
    Launch();
    // Drops the two purchases of the first run, so that the count below covers the restore alone.
    // It raises its result within the call, without a wait.
    results.clear();
    IAP::RestorePurchases();  // also before initialisation
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Sku, "noads");
    EXPECT_EQ(results[0].TransactionId, "dummy-restore-noads");
    EXPECT_TRUE(results[0].IsRestore);
    EXPECT_EQ(results[0].Price, engine::Decimal(99, 2));
    EXPECT_TRUE(IAP::IsPurchased("noads"));
    EXPECT_EQ(platform::Prefs::GetString(DummyIAPProvider::OwnedPrefsKey), "noads");
}

TEST_F(DummyIAPProviderTest, APurchaseCutShortByARestartIsNotPendingForever) {
    InitializeNow();
    IAP::Purchase("noads");
    // No time passes after the purchase, so it cannot complete; its pending mark is in the prefs
    // and comes back until the next initialisation drops it.
    Restart();  // the app dies with the purchase in flight
    EXPECT_TRUE(IAP::IsPending("noads"));
    Launch();
    InitializeNow();
    EXPECT_FALSE(IAP::IsPending("noads"));
    EXPECT_TRUE(results.empty());
}

TEST_F(DummyIAPProviderTest, MetadataAnswersForEverySku) {
    // 4990 with three decimals is 4.990. The price text keeps all three, while Decimal compares by
    // value and so equals 499 with two decimals, 4.99.
    Launch({.dummyPrice = engine::Decimal(4990, 3), .dummyCurrency = "EUR"});
    const auto metadata = IAP::GetMetadata("anything");
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->LocalizedTitle, "anything");
    EXPECT_EQ(metadata->LocalizedDescription, "Dummy product anything");
    EXPECT_EQ(metadata->LocalizedPriceString, "EUR 4.990");
    EXPECT_EQ(metadata->LocalizedPrice, engine::Decimal(499, 2));
    EXPECT_EQ(metadata->IsoCurrencyCode, "EUR");
    EXPECT_FALSE(metadata->HasReceipt);
    EXPECT_EQ(dummy->Name(), "Dummy");
}

TEST_F(DummyIAPProviderTest, LivesOnAPersistentObjectOfItsOwn) {
    const engine::GameObject* object = engine::GameObject::Find("@DummyIAPProvider");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<DummyIAPProvider>(), dummy.Get());
    EXPECT_TRUE(object->IsPersistent());
}

TEST_F(DummyIAPProviderTest, AProviderWhoseObjectIsDestroyedIsNeverCalledAgain) {
    InitializeNow();
    IAP::Purchase("gems");
    engine::SceneGraph::Destroy(&dummy->GetGameObject());
    // Well past the purchase delay: a wait that survived its object would have completed by now.
    Seconds(1);
    EXPECT_FALSE(dummy);
    EXPECT_EQ(IAP::Provider(), nullptr);
    EXPECT_FALSE(IAP::IsInitialized());
    EXPECT_FALSE(IAP::IsUnavailable());
    // With the provider gone the hub has nothing to forward to, and these calls must return
    // quietly instead of reaching the dead object.
    IAP::Initialize();
    IAP::Purchase("gems");
    IAP::RestorePurchases();
    Seconds(1);
    EXPECT_FALSE(log.Contains("Purchased"));
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(IAP::GetMetadata("gems").has_value());
}

TEST_F(DummyIAPProviderTest, InitialisingAgainAfterItsObjectWasDeactivatedStartsOver) {
    IAP::Initialize();
    dummy->GetGameObject().SetActive(false);  // stops the wait
    dummy->GetGameObject().SetActive(true);
    // Longer than the delay, which shows that reactivating does not resume the stopped wait. The
    // provider must also forget that it was initialising, or the next Initialize would be ignored
    // as a duplicate.
    Seconds(0.5);
    EXPECT_FALSE(IAP::IsInitialized());
    IAP::Initialize();
    Seconds(0.3);
    EXPECT_TRUE(IAP::IsInitialized());
}

}  // namespace
