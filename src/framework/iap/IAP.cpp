#include "framework/iap/IAP.h"

#include <array>
#include <utility>

#include "engine/core/Statics.h"
#include "framework/iap/detail/PendingPurchases.h"

namespace halvicorn {
namespace {

using detail::PendingPurchases;

struct State {
    std::shared_ptr<IIAPProvider> provider;
    std::shared_ptr<const IAPCatalog> catalog;
    bool initializeFailed = false;
    // Stale pending SKUs are dropped once per provider, at its first successful initialisation.
    bool staleDropped = false;
    detail::SkuSet reportedPending;
    std::array<engine::ConnectionId, 7> relays{};

    IAPInitializedEvent initialized;
    IAPReasonEvent initializeFailedEvent;
    IAPSkuEvent pending;
    IAPCompletedEvent completed;
    IAPFailedEvent failed;
    IAPSkuEvent granted;
    IAPSkuEvent revoked;
};

State& S() {
    static State state;
    return state;
}

void OnProviderInitialized() {
    State& s = S();
    s.initializeFailed = false;
    if (!s.staleDropped) {
        s.staleDropped = true;
        PendingPurchases::DropAllBut(s.reportedPending);
        s.reportedPending.clear();
    }
    s.initialized.Raise();
}

void OnProviderInitializeFailed(const std::string& reason) {
    S().initializeFailed = true;
    S().initializeFailedEvent.Raise(reason);
}

void OnProviderPurchasePending(const std::string& sku) {
    if (!S().staleDropped && !sku.empty()) S().reportedPending.insert(sku);
    PendingPurchases::MarkPending(sku);
    S().pending.Raise(sku);
}

void OnProviderPurchaseCompleted(const std::optional<PurchaseResult>& result) {
    if (result) PendingPurchases::MarkResolved(result->Sku);
    S().completed.Raise(result);
}

void OnProviderPurchaseFailed(const std::string& sku, PurchaseFailureReason reason) {
    PendingPurchases::MarkResolved(sku);
    S().failed.Raise(sku, reason);
}

void Attach(IIAPProvider& provider) {
    auto& relays = S().relays;
    relays[0] = provider.OnInitialized().Add(&OnProviderInitialized);
    relays[1] = provider.OnInitializeFailed().Add(&OnProviderInitializeFailed);
    relays[2] = provider.OnPurchasePending().Add(&OnProviderPurchasePending);
    relays[3] = provider.OnPurchaseCompleted().Add(&OnProviderPurchaseCompleted);
    relays[4] = provider.OnPurchaseFailed().Add(&OnProviderPurchaseFailed);
    relays[5] = provider.OnEntitlementGranted().Add([](const std::string& sku) { S().granted.Raise(sku); });
    relays[6] = provider.OnEntitlementRevoked().Add([](const std::string& sku) { S().revoked.Raise(sku); });
}

void Detach(IIAPProvider& provider) {
    const auto& relays = S().relays;
    provider.OnInitialized().Remove(relays[0]);
    provider.OnInitializeFailed().Remove(relays[1]);
    provider.OnPurchasePending().Remove(relays[2]);
    provider.OnPurchaseCompleted().Remove(relays[3]);
    provider.OnPurchaseFailed().Remove(relays[4]);
    provider.OnEntitlementGranted().Remove(relays[5]);
    provider.OnEntitlementRevoked().Remove(relays[6]);
}

ENGINE_REGISTER_STATICS(&IAP::ResetStatics);

}  // namespace

const std::shared_ptr<IIAPProvider>& IAP::Provider() { return S().provider; }

void IAP::SetProvider(std::shared_ptr<IIAPProvider> provider) {
    State& s = S();
    if (s.provider) Detach(*s.provider);
    s.provider = std::move(provider);
    s.initializeFailed = false;
    s.staleDropped = false;
    s.reportedPending.clear();
    if (s.provider) Attach(*s.provider);
}

void IAP::SetCatalog(std::shared_ptr<const IAPCatalog> catalog) { S().catalog = std::move(catalog); }

bool IAP::IsInitialized() { return S().provider && S().provider->IsInitialized(); }

bool IAP::IsUnavailable() { return !IsInitialized() && S().initializeFailed; }

void IAP::Initialize() {
    if (S().provider) S().provider->Initialize();
}

void IAP::Purchase(const std::string& sku) {
    if (S().provider) S().provider->Purchase(sku);
}

void IAP::RestorePurchases() {
    if (S().provider) S().provider->RestorePurchases();
}

const std::vector<IAPProduct>& IAP::Products() {
    static const std::vector<IAPProduct> none;
    const State& s = S();
    if (s.provider) {
        if (const std::vector<IAPProduct>* products = s.provider->Products()) return *products;
    }
    return s.catalog ? s.catalog->Products() : none;
}

std::optional<IAPProduct> IAP::TryGetProduct(std::string_view sku) { return FindProduct(Products(), sku); }

std::optional<ProductMetadata> IAP::GetMetadata(const std::string& sku) {
    const State& s = S();
    if (s.provider) {
        if (std::optional<ProductMetadata> metadata = s.provider->GetMetadata(sku)) return metadata;
    }
    return s.catalog ? s.catalog->GetFallbackMetadata(sku) : std::nullopt;
}

std::optional<std::string> IAP::GetPriceString(const std::string& sku) {
    std::optional<ProductMetadata> metadata = GetMetadata(sku);
    if (!metadata) return std::nullopt;
    return std::move(metadata->LocalizedPriceString);
}

std::optional<std::string> IAP::GetTitle(const std::string& sku) {
    std::optional<ProductMetadata> metadata = GetMetadata(sku);
    if (!metadata) return std::nullopt;
    return std::move(metadata->LocalizedTitle);
}

bool IAP::IsPurchased(const std::string& sku) { return S().provider && S().provider->IsPurchased(sku); }

const detail::SkuSet& IAP::PendingSkus() { return PendingPurchases::Snapshot(); }

bool IAP::IsPending(std::string_view sku) { return PendingPurchases::IsPending(sku); }

IAPInitializedEvent& IAP::OnInitialized() { return S().initialized; }
IAPReasonEvent& IAP::OnInitializeFailed() { return S().initializeFailedEvent; }
IAPSkuEvent& IAP::OnPurchasePending() { return S().pending; }
IAPCompletedEvent& IAP::OnPurchaseCompleted() { return S().completed; }
IAPFailedEvent& IAP::OnPurchaseFailed() { return S().failed; }
IAPSkuEvent& IAP::OnEntitlementGranted() { return S().granted; }
IAPSkuEvent& IAP::OnEntitlementRevoked() { return S().revoked; }

void IAP::ResetStatics() {
    State& s = S();
    // A provider that outlives the reset must not keep calling into the hub.
    if (s.provider) Detach(*s.provider);
    s.provider.reset();
    s.catalog.reset();
    s.initializeFailed = false;
    s.staleDropped = false;
    s.reportedPending.clear();
    // The events stay the same objects, so connection ids handed out earlier never match a new handler.
    s.initialized.Clear();
    s.initializeFailedEvent.Clear();
    s.pending.Clear();
    s.completed.Clear();
    s.failed.Clear();
    s.granted.Clear();
    s.revoked.Clear();
}

}  // namespace halvicorn
