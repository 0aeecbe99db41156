#pragma once
// A local store for running purchase paths without one: fixed delays in real seconds, one fixed price
// for every SKU, and owned non-consumables kept in the preference store under
// "Halvicorn.IAP.Dummy.Owned", so a restore finds them again after a restart. It never fails to
// initialise and never reports entitlements outside a purchase. The waits are routines of the component,
// so they end with its object; a handler's exception from an event raised in a routine ends that routine
// and is logged. The game's store step installs it while there is no platform store.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Decimal.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/iap/IIAPProvider.h"
#include "framework/iap/detail/SkuSetText.h"

namespace halvicorn {

struct DummyIAPSettings {
    float initializeDelaySeconds = 0.25f;  // real seconds; 0 or less initialises at once
    float purchaseDelaySeconds = 0.5f;     // real seconds
    engine::Decimal dummyPrice{99, 2};
    std::string dummyCurrency = "USD";
};

class DummyIAPProvider final : public engine::Component, public IIAPProvider {
public:
    static constexpr std::string_view OwnedPrefsKey = "Halvicorn.IAP.Dummy.Owned";

    // A provider with a copy of the products on a new persistent object named "@DummyIAPProvider"; hand
    // it to IAP::SetProvider. Destroying the object stops its initialisation and purchases in flight.
    static engine::Ref<DummyIAPProvider> Create(std::vector<IAPProduct> products, DummyIAPSettings settings = {});

    explicit DummyIAPProvider(std::vector<IAPProduct> products, DummyIAPSettings settings = {});

    std::string Name() const override { return "Dummy"; }
    bool IsInitialized() const override { return initialized_; }
    const std::vector<IAPProduct>* Products() const override { return &products_; }
    // Loads the owned set, then initialises after the delay; nothing while initialised or initialising.
    void Initialize() override;
    // Pending at once, completed after the delay with a "dummy-" + 32 hex digit transaction id; a
    // non-consumable becomes owned. Before initialisation it fails at once with ProviderNotReady.
    void Purchase(const std::string& sku) override;
    // Reloads the owned set and reports each owned SKU as restored ("dummy-restore-" + SKU); works
    // also before initialisation.
    void RestorePurchases() override;
    // Always answers: titled by the SKU, at the dummy price, owned when bought.
    std::optional<ProductMetadata> GetMetadata(const std::string& sku) const override;
    bool IsPurchased(const std::string& sku) const override { return owned_.contains(sku); }

    IAPInitializedEvent& OnInitialized() override { return onInitialized_; }
    IAPReasonEvent& OnInitializeFailed() override { return onInitializeFailed_; }
    IAPSkuEvent& OnPurchasePending() override { return onPending_; }
    IAPCompletedEvent& OnPurchaseCompleted() override { return onCompleted_; }
    IAPFailedEvent& OnPurchaseFailed() override { return onFailed_; }
    IAPSkuEvent& OnEntitlementGranted() override { return onGranted_; }
    IAPSkuEvent& OnEntitlementRevoked() override { return onRevoked_; }

private:
    engine::Routine InitializeRoutine();
    engine::Routine PurchaseRoutine(std::string sku);
    void LoadOwned();
    void SaveOwned();
    bool IsNonConsumable(std::string_view sku) const;

    std::vector<IAPProduct> products_;
    detail::SkuSet owned_;
    DummyIAPSettings settings_;
    bool initialized_ = false;
    engine::RoutineHandle initializeRoutine_;

    IAPInitializedEvent onInitialized_;
    IAPReasonEvent onInitializeFailed_;
    IAPSkuEvent onPending_;
    IAPCompletedEvent onCompleted_;
    IAPFailedEvent onFailed_;
    IAPSkuEvent onGranted_;
    IAPSkuEvent onRevoked_;
};

}  // namespace halvicorn
