/*
 * Tests the hub that stands between the game and a store provider: what it forwards, what it
 * relays back and what it answers itself. A fake provider plays the store, and its events change
 * the hub's pending set before subscribers hear of them. That set is mirrored in the prefs as
 * text, so the tests write or read the text directly and use Restart to make the hub load it
 * again. Restart also detaches the provider, which must be set again before its events count.
 */
#include "framework/iap/IAP.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/iap/detail/PendingPurchases.h"
#include "platform/prefs/Prefs.h"
#include "support/FakeIAPProvider.h"
#include "support/IAPTest.h"

namespace {

using halvicorn::IAP;
using halvicorn::IAPCatalog;
using halvicorn::IAPProduct;
using halvicorn::IAPProductType;
using halvicorn::PurchaseFailureReason;
using halvicorn::PurchaseResult;
using halvicorn::detail::PendingPurchases;
using platform::Prefs;
using testing_support::FakeIAPProvider;

// Must equal the key the hub itself uses, as the tests plant and inspect the stored text behind
// its back.
constexpr const char* kPendingKey = "Halvicorn.IAP.Pending";

class IAPHubTest : public testing_support::IAPTest {
protected:
    void SetUp() override {
        IAPTest::SetUp();
        IAP::SetProvider(provider);
    }
    // Owned by the test as well as the hub, so it stays usable after the hub has let go of it.
    std::shared_ptr<FakeIAPProvider> provider = std::make_shared<FakeIAPProvider>();
};

TEST_F(IAPHubTest, StoredPendingTextLoadsWithoutEmptyPieces) {
    struct Case {
        const char* stored;
        std::vector<std::string> skus;
    };
    // Pieces are split at "|" and empty ones skipped. The last row shows that the result is
    // ordered and without duplicates: "b|a|b" gives a, b.
    const Case cases[] = {
        {"a||b|", {"a", "b"}}, {"|vr_star_240", {"vr_star_240"}}, {"", {}}, {"|||", {}}, {"b|a|b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        Prefs::SetString(kPendingKey, c.stored);
        // Flushed first, so that the text is in storage before Restart makes the hub read it.
        ASSERT_TRUE(Prefs::Flush());
        Restart();
        const auto& pending = IAP::PendingSkus();
        EXPECT_EQ(std::vector<std::string>(pending.begin(), pending.end()), c.skus) << c.stored;
    }
}

TEST_F(IAPHubTest, PendingSetIsWrittenThroughAndSurvivesARestart) {
    provider->pending.Raise("a");
    provider->pending.Raise("a");
    // Two raises, one write. The count is compared with a plain 1, so nothing may flush between
    // the start of the test and here.
    EXPECT_EQ(Prefs::FlushCount(), 1) << "a SKU already pending is not written again";
    provider->pending.Raise("b");
    // An empty SKU is ignored; it could not be told from an empty piece in the stored text.
    provider->pending.Raise("");
    EXPECT_EQ(Prefs::GetString(kPendingKey), "a|b");
    EXPECT_FALSE(IAP::IsPending(""));

    Restart();
    // No provider is set at this point: the pending set comes from the prefs alone.
    EXPECT_TRUE(IAP::IsPending("a"));
    EXPECT_TRUE(IAP::IsPending("b"));

    // Needed after the restart, or the completion below would not reach the hub.
    IAP::SetProvider(provider);
    provider->Complete("a");
    EXPECT_EQ(Prefs::GetString(kPendingKey), "b");
    provider->failed.Raise("b", PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(Prefs::GetString(kPendingKey), "");
    // The baseline is taken after "b" is resolved, so the repeated failure has to add no write.
    const int flushes = Prefs::FlushCount();
    provider->failed.Raise("b", PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(Prefs::FlushCount(), flushes) << "resolving a SKU that is not pending writes nothing";

    Restart();
    EXPECT_TRUE(IAP::PendingSkus().empty());
}

TEST_F(IAPHubTest, ClearEmptiesTheStoredSetAndWritesOnlyWhenItHeldAny) {
    Prefs::SetString(kPendingKey, "a|b");
    ASSERT_TRUE(Prefs::Flush());
    Restart();
    // Taken after the test's own flush, so the difference below counts the writes of Clear alone.
    const int flushes = Prefs::FlushCount();
    PendingPurchases::Clear();
    EXPECT_FALSE(IAP::IsPending("a"));
    EXPECT_EQ(Prefs::FlushCount(), flushes + 1);
    PendingPurchases::Clear();
    EXPECT_EQ(Prefs::FlushCount(), flushes + 1) << "clearing an empty set writes nothing";

    Restart();
    EXPECT_TRUE(IAP::PendingSkus().empty());
}

TEST_F(IAPHubTest, SubscribersSeeThePendingSetAlreadyChanged) {
    std::vector<std::string> seen;
    // Each subscriber asks the hub for the pending state while the event is running. The bool
    // prints as 1 or 0: "pending 1" means already added, "completed 0" already removed.
    IAP::OnPurchasePending().Add(
        [&](const std::string& sku) { seen.push_back("pending " + std::to_string(IAP::IsPending(sku))); });
    IAP::OnPurchaseCompleted().Add([&](const std::optional<PurchaseResult>& result) {
        seen.push_back(result ? "completed " + std::to_string(IAP::IsPending(result->Sku)) : "completed none");
    });
    IAP::OnPurchaseFailed().Add([&](const std::string& sku, PurchaseFailureReason reason) {
        seen.push_back("failed " + std::to_string(IAP::IsPending(sku)) + " " +
                       std::to_string(static_cast<int>(reason)));
    });
    provider->pending.Raise("a");
    provider->Complete("a");
    provider->pending.Raise("b");
    provider->completed.Raise(std::nullopt);
    EXPECT_TRUE(IAP::IsPending("b")) << "a completion without result changes nothing";
    // Ends as "failed 0 6": no longer pending, and 6 is the numeric value of PaymentDeclined.
    provider->failed.Raise("b", PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"pending 1", "completed 0", "pending 1", "completed none", "failed 0 6"}));
}

TEST_F(IAPHubTest, EventsAreRelayedOnceAndSubscriberErrorsReachTheProvider) {
    int initialized = 0;
    std::vector<std::string> entitlements;
    IAP::OnInitialized().Add([&] { ++initialized; });
    IAP::OnEntitlementGranted().Add([&](const std::string& sku) { entitlements.push_back("+" + sku); });
    IAP::OnEntitlementRevoked().Add([&](const std::string& sku) { entitlements.push_back("-" + sku); });

    IAP::SetProvider(provider);  // the same provider again keeps one set of relays
    provider->Succeed();
    provider->granted.Raise("vip");
    provider->revoked.Raise("vip");
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(entitlements, (std::vector<std::string>{"+vip", "-vip"}));

    IAP::OnPurchasePending().Add([](const std::string&) { throw std::runtime_error("boom"); });
    // The hub lets a subscriber's exception pass to whoever raised the event. The SKU was recorded
    // before the subscribers ran, so it stays pending despite the throw.
    EXPECT_THROW(provider->pending.Raise("a"), std::runtime_error);
    EXPECT_TRUE(IAP::IsPending("a"));

    // A replaced provider, and one that outlives a reset, no longer reach the hub.
    auto other = std::make_shared<FakeIAPProvider>();
    // Replacing the provider must unhook the old one. The count stays at 1 although both objects
    // are still alive and report success.
    IAP::SetProvider(other);
    provider->Succeed();
    EXPECT_EQ(initialized, 1);
    IAP::ResetStatics();
    other->Succeed();
    EXPECT_EQ(initialized, 1);
}

TEST_F(IAPHubTest, UnavailableOnlyAfterAFailedInitialisation) {
    EXPECT_FALSE(IAP::IsUnavailable());
    provider->initializeFailed.Raise("no store");
    EXPECT_TRUE(IAP::IsUnavailable());
    // A later success takes the failure back, so unavailable is not a final state.
    provider->Succeed();
    EXPECT_FALSE(IAP::IsUnavailable());
    EXPECT_TRUE(IAP::IsInitialized());

    // Lowered by hand, since the earlier success left it set and a provider that counts as
    // initialised is not unavailable.
    provider->initialized = false;
    provider->initializeFailed.Raise("again");
    EXPECT_TRUE(IAP::IsUnavailable());
    IAP::SetProvider(provider);
    EXPECT_FALSE(IAP::IsUnavailable()) << "setting a provider clears the failure";

    // A null provider is allowed: queries answer false and the calls below do nothing. The old
    // provider's counters prove that it is no longer reached.
    IAP::SetProvider(nullptr);
    EXPECT_FALSE(IAP::IsUnavailable());
    EXPECT_FALSE(IAP::IsInitialized());
    EXPECT_FALSE(IAP::IsPurchased("a"));
    IAP::Initialize();
    IAP::Purchase("a");
    IAP::RestorePurchases();
    EXPECT_EQ(provider->initializeCalls, 0);
    EXPECT_TRUE(provider->purchases.empty());
}

TEST_F(IAPHubTest, ForwardsToTheProviderWithoutChecking) {
    IAP::Initialize();
    // The store has not reported success yet, and the purchase is passed on all the same. Checking
    // for readiness is left to the callers and the provider.
    IAP::Purchase("a");
    IAP::RestorePurchases();
    EXPECT_EQ(provider->initializeCalls, 1);
    EXPECT_EQ(provider->purchases, std::vector<std::string>{"a"});
    EXPECT_EQ(provider->restoreCalls, 1);
}

TEST_F(IAPHubTest, ProductsFallBackToTheCatalog) {
    IAPProduct gems("gems", IAPProductType::Consumable);
    IAPProduct vip("vip", IAPProductType::NonConsumable);
    IAP::SetCatalog(std::make_shared<IAPCatalog>(std::vector<IAPProduct>{gems, vip}));
    // The provider offers no list of its own so far, so the catalog answers.
    ASSERT_EQ(IAP::Products().size(), 2u);
    EXPECT_EQ(IAP::TryGetProduct("vip")->Type, IAPProductType::NonConsumable);
    EXPECT_FALSE(IAP::TryGetProduct("").has_value());
    EXPECT_FALSE(IAP::TryGetProduct("VIP").has_value()) << "SKUs compare exactly";

    // A provider's list replaces the catalog's and is not merged with it: one product remains and
    // "vip" is no longer found.
    provider->products = std::vector<IAPProduct>{IAPProduct("own", IAPProductType::Subscription)};
    ASSERT_EQ(IAP::Products().size(), 1u);
    EXPECT_FALSE(IAP::TryGetProduct("vip").has_value());

    IAP::SetProvider(nullptr);
    IAP::SetCatalog(nullptr);
    EXPECT_TRUE(IAP::Products().empty());
}

TEST_F(IAPHubTest, MetadataComesFromTheProviderThenTheCatalog) {
    IAPProduct untitled("gems", IAPProductType::Consumable);
    untitled.FallbackPriceString = "$4.99";
    // The float is not exactly 4.99, yet the metadata below must hold the decimal 4.99, so the
    // conversion has to round the error away.
    untitled.FallbackPrice = 4.99f;
    untitled.IsoCurrencyCode = "USD";
    IAPProduct titled("vip", IAPProductType::NonConsumable);
    titled.LocalizedTitle = "VIP";
    IAP::SetCatalog(std::make_shared<IAPCatalog>(std::vector<IAPProduct>{untitled, titled}));
    // Carries an empty price text on purpose. An empty text is still an answer, so the hub must
    // not go on to the catalog for it.
    provider->metadata["vip"] = {
        .Sku = "vip", .LocalizedTitle = "Store VIP", .LocalizedPriceString = "", .HasReceipt = true};

    struct Case {
        const char* sku;
        std::optional<std::string> title;
        std::optional<std::string> price;
    };
    const Case cases[] = {
        {"vip", "Store VIP", ""},   // the provider's answer wins, even without a price text
        {"gems", "gems", "$4.99"},  // the catalog's, titled by the SKU
        {"unknown", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IAP::GetTitle(c.sku), c.title) << c.sku;
        EXPECT_EQ(IAP::GetPriceString(c.sku), c.price) << c.sku;
    }
    const auto gems = IAP::GetMetadata("gems");
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->LocalizedPrice, engine::Decimal(499, 2));
    EXPECT_EQ(gems->IsoCurrencyCode, "USD");
    EXPECT_FALSE(gems->HasReceipt);
    EXPECT_EQ(gems->ToString(), "gems \"gems\" $4.99 (USD)");
    // Nothing was bought in this test; the receipt in the provider's metadata is what makes "vip"
    // count as purchased.
    EXPECT_TRUE(IAP::IsPurchased("vip"));

    // With the provider gone the catalog's own title "VIP" shows through, and without a catalog
    // there is no metadata left.
    IAP::SetProvider(nullptr);
    EXPECT_EQ(IAP::GetTitle("vip"), "VIP");
    IAP::SetCatalog(nullptr);
    EXPECT_FALSE(IAP::GetMetadata("vip").has_value());
}

// Starts from a run that ended with two purchases in flight. The text is planted after the base
// set-up and loaded by Restart, and as that detaches the provider it is set a second time.
class StalePendingTest : public IAPHubTest {
protected:
    // A previous run left these SKUs pending and died.
    void SetUp() override {
        IAPHubTest::SetUp();
        Prefs::SetString(kPendingKey, "gone|still");
        ASSERT_TRUE(Prefs::Flush());
        Restart();
        IAP::SetProvider(provider);
    }
    engine::LogCapture log;
};

TEST_F(StalePendingTest, EntriesTheStoreDoesNotReportAgainAreDroppedAtInitialisation) {
    // Starts as true, so the test also fails if the handler never runs.
    bool pendingWhenInitialized = true;
    IAP::OnInitialized().Add([&] { pendingWhenInitialized = IAP::IsPending("gone"); });
    // The store reports this SKU again before it is ready, which is what saves it from being
    // dropped.
    provider->pending.Raise("still");
    EXPECT_TRUE(IAP::IsPending("gone")) << "nothing is dropped before the store has initialised";
    provider->Succeed();

    // The stale entry is gone before subscribers hear of the initialisation, so a handler that
    // refreshes its view never sees it.
    EXPECT_FALSE(pendingWhenInitialized);
    EXPECT_EQ(std::vector<std::string>(IAP::PendingSkus().begin(), IAP::PendingSkus().end()),
              std::vector<std::string>{"still"});
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[Halvicorn.IAP] Pending purchase of 'gone' dropped: the store no longer reports it in flight."});
    Restart();
    // The drop was written to the prefs too; otherwise "gone" would return with the next start.
    EXPECT_EQ(Prefs::GetString(kPendingKey), "still");
}

TEST_F(StalePendingTest, OnlyTheFirstSuccessfulInitialisationDrops) {
    provider->initializeFailed.Raise("offline");
    EXPECT_TRUE(IAP::IsPending("gone")) << "a failed initialisation reports nothing";
    // Neither stored SKU was reported again, so this first success drops both, with a warning for
    // each.
    provider->Succeed();
    EXPECT_TRUE(IAP::PendingSkus().empty());

    provider->pending.Raise("bought-now");
    provider->Succeed();  // a provider that reports again later keeps what is in flight now
    EXPECT_TRUE(IAP::IsPending("bought-now"));
    // Two warnings, for "gone" and "still". The second success added none for "bought-now".
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
