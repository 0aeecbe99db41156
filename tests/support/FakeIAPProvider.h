/*
 * Requests made through the interface are only counted or listed; none is answered by itself. A
 * test plays the store by filling the fields and raising the events, directly or through Succeed
 * and Complete. The initialized flag, products and metadata are independent: setting one leaves
 * the others as they were.
 */
#pragma once
// A store provider that tests script: they set its answers and raise its events themselves.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/iap/IIAPProvider.h"

namespace testing_support {

class FakeIAPProvider final : public halvicorn::IIAPProvider {
public:
    bool initialized = false;
    // Unset makes Products return null, which differs from a set but empty list.
    std::optional<std::vector<halvicorn::IAPProduct>> products;
    std::map<std::string, halvicorn::ProductMetadata> metadata;
    std::vector<std::string> purchases;  // SKUs asked for, in order
    int initializeCalls = 0;
    int restoreCalls = 0;

    halvicorn::IAPInitializedEvent initializedEvent;
    halvicorn::IAPReasonEvent initializeFailed;
    halvicorn::IAPSkuEvent pending;
    halvicorn::IAPCompletedEvent completed;
    halvicorn::IAPFailedEvent failed;
    halvicorn::IAPSkuEvent granted;
    halvicorn::IAPSkuEvent revoked;

    std::string Name() const override { return "Fake"; }
    bool IsInitialized() const override { return initialized; }
    // The pointer leads into the field itself, so it is valid only while products holds a list.
    const std::vector<halvicorn::IAPProduct>* Products() const override { return products ? &*products : nullptr; }
    void Initialize() override { ++initializeCalls; }
    void Purchase(const std::string& sku) override { purchases.push_back(sku); }
    void RestorePurchases() override { ++restoreCalls; }
    std::optional<halvicorn::ProductMetadata> GetMetadata(const std::string& sku) const override {
        const auto found = metadata.find(sku);
        if (found == metadata.end()) return std::nullopt;
        return found->second;
    }
    // Ownership comes from the receipt flag in metadata alone. Neither Purchase nor Complete
    // changes it, so a test sets HasReceipt itself.
    bool IsPurchased(const std::string& sku) const override {
        const auto found = metadata.find(sku);
        return found != metadata.end() && found->second.HasReceipt;
    }

    halvicorn::IAPInitializedEvent& OnInitialized() override { return initializedEvent; }
    halvicorn::IAPReasonEvent& OnInitializeFailed() override { return initializeFailed; }
    halvicorn::IAPSkuEvent& OnPurchasePending() override { return pending; }
    halvicorn::IAPCompletedEvent& OnPurchaseCompleted() override { return completed; }
    halvicorn::IAPFailedEvent& OnPurchaseFailed() override { return failed; }
    halvicorn::IAPSkuEvent& OnEntitlementGranted() override { return granted; }
    halvicorn::IAPSkuEvent& OnEntitlementRevoked() override { return revoked; }

    // Initialisation succeeds.
    void Succeed() {
        // Set before the event, so that a handler asking IsInitialized already gets true.
        initialized = true;
        initializedEvent.Raise();
    }
    void Complete(const std::string& sku, bool isRestore = false) {
        // The transaction id derives from the SKU: "gems" gives "t-gems". Completing the same SKU
        // again, as a restore or not, repeats the id.
        completed.Raise(halvicorn::PurchaseResult{.Sku = sku, .TransactionId = "t-" + sku, .IsRestore = isRestore});
    }
};

}  // namespace testing_support
