#pragma once
// The purchase hub: one store provider behind a static facade, an optional catalog to fall back on,
// and the provider's seven events relayed. The hub keeps the set of SKUs whose purchase is in flight
// (saved across restarts) and updates it before its subscribers hear of an event, so a subscriber of
// OnPurchasePending already sees IsPending true and one of OnPurchaseCompleted or OnPurchaseFailed
// sees it false. It grants and checks nothing: the game's store service does, on OnPurchaseCompleted.
//
// At the provider's first OnInitialized, pending SKUs it did not report again (with OnPurchasePending
// since it was set) are dropped with a warning: a purchase whose end the store never reported, because
// the app died with the store dialog open, would otherwise keep its product unbuyable forever.
//
// No event is guarded: a subscriber's exception travels back into the provider's raise.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AnyRef.h"
#include "framework/iap/IAPCatalog.h"
#include "framework/iap/IIAPProvider.h"
#include "framework/iap/detail/SkuSetText.h"

namespace halvicorn {

class IAP {
public:
    IAP() = delete;

    // The provider, valid for this frame; null without one or once its object has been destroyed.
    static IIAPProvider* Provider();
    // Replaces the provider (null allowed; a plain one shared, one on a scene object watched) and clears
    // the failed flag; setting the same one again leaves it with one set of relays. A provider whose
    // object is destroyed counts as none from then on.
    static void SetProvider(engine::AnyRef<IIAPProvider> provider);
    // The catalog to fall back on (null allowed).
    static void SetCatalog(std::shared_ptr<const IAPCatalog> catalog);

    // False without provider.
    static bool IsInitialized();
    // Not initialised and the last initialisation failed; false without provider.
    static bool IsUnavailable();

    // Forwarded to the provider; nothing without one. Nothing is checked here: callers check
    // IsInitialized and IsPending first.
    static void Initialize();
    static void Purchase(const std::string& sku);
    static void RestorePurchases();

    // The provider's list when it has one, else the catalog's, else empty.
    static const std::vector<IAPProduct>& Products();
    // The first of Products with exactly that SKU; none for an empty or unknown SKU.
    static std::optional<IAPProduct> TryGetProduct(std::string_view sku);
    // The provider's answer when it gives one (even with an empty price text), else the catalog's
    // fallback metadata, else none.
    static std::optional<ProductMetadata> GetMetadata(const std::string& sku);
    // LocalizedPriceString of GetMetadata, or none.
    static std::optional<std::string> GetPriceString(const std::string& sku);
    // LocalizedTitle of GetMetadata, or none.
    static std::optional<std::string> GetTitle(const std::string& sku);
    // False without provider.
    static bool IsPurchased(const std::string& sku);

    // The pending set (loaded on first use).
    static const detail::SkuSet& PendingSkus();
    // False for an empty SKU.
    static bool IsPending(std::string_view sku);

    static IAPInitializedEvent& OnInitialized();
    static IAPReasonEvent& OnInitializeFailed();
    static IAPSkuEvent& OnPurchasePending();
    static IAPCompletedEvent& OnPurchaseCompleted();
    static IAPFailedEvent& OnPurchaseFailed();
    static IAPSkuEvent& OnEntitlementGranted();
    static IAPSkuEvent& OnEntitlementRevoked();

    // No provider or catalog, not failed, no subscribers; the pending set reloads on next use.
    static void ResetStatics();
};

}  // namespace halvicorn
