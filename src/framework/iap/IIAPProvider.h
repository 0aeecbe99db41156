#pragma once
// A store behind the purchase hub. All events are raised on the main thread.
//
// What the hub expects:
// - Initialize works in the background and ends with exactly one of OnInitialized or
//   OnInitializeFailed(reason); a provider may retry and succeed after a failure. Purchases still in
//   flight from an earlier run are reported with OnPurchasePending before OnInitialized: the hub drops
//   its remembered pending SKUs that were not reported again.
// - Purchase(sku) raises OnPurchasePending(sku) once in flight, then exactly one of
//   OnPurchaseCompleted (result.Sku == sku) or OnPurchaseFailed(sku, reason); a provider that is not
//   initialised answers at once with OnPurchaseFailed(sku, ProviderNotReady).
// - RestorePurchases raises OnPurchaseCompleted with IsRestore true for each owned product.
// - OnEntitlementGranted / OnEntitlementRevoked report ownership learnt outside a purchase.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/iap/IAPProduct.h"
#include "framework/iap/ProductMetadata.h"
#include "framework/iap/PurchaseResult.h"

namespace halvicorn {

using IAPInitializedEvent = engine::Event<>;
using IAPReasonEvent = engine::Event<const std::string&>;  // initialisation failed (reason)
using IAPSkuEvent = engine::Event<const std::string&>;     // pending, granted, revoked (sku)
// A completed purchase; the result may be none.
using IAPCompletedEvent = engine::Event<const std::optional<PurchaseResult>&>;
using IAPFailedEvent = engine::Event<const std::string&, PurchaseFailureReason>;

class IIAPProvider {
public:
    virtual ~IIAPProvider() = default;

    virtual std::string Name() const = 0;
    virtual bool IsInitialized() const = 0;
    // The provider's product list; none when it has none.
    virtual const std::vector<IAPProduct>* Products() const = 0;
    virtual void Initialize() = 0;
    virtual void Purchase(const std::string& sku) = 0;
    virtual void RestorePurchases() = 0;
    // None when the store knows nothing of the SKU.
    virtual std::optional<ProductMetadata> GetMetadata(const std::string& sku) const = 0;
    virtual bool IsPurchased(const std::string& sku) const = 0;

    virtual IAPInitializedEvent& OnInitialized() = 0;
    virtual IAPReasonEvent& OnInitializeFailed() = 0;
    virtual IAPSkuEvent& OnPurchasePending() = 0;
    virtual IAPCompletedEvent& OnPurchaseCompleted() = 0;
    virtual IAPFailedEvent& OnPurchaseFailed() = 0;
    virtual IAPSkuEvent& OnEntitlementGranted() = 0;
    virtual IAPSkuEvent& OnEntitlementRevoked() = 0;
};

}  // namespace halvicorn
