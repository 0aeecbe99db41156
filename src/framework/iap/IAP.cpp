/*
 * Relays the provider's events into event objects of the hub's own, so subscribers stay connected
 * when the provider is swapped. SetProvider detaches the relays from the old provider and attaches
 * them to the new one; the handlers update the pending set and the failed flag on the way through.
 * The pending set lives in PendingPurchases and follows what the provider reports, not the calls
 * to Purchase. Product and metadata queries ask the provider first and turn to the catalog when it
 * has no answer.
 */
#include "framework/iap/IAP.h"

#include <array>
#include <utility>

#include "engine/core/Statics.h"
#include "framework/iap/detail/PendingPurchases.h"

namespace halvicorn {
namespace {

using detail::PendingPurchases;

struct State {
    // Resolved anew through Provider() on each use, since the object behind it can be destroyed
    // between calls.
    engine::AnyRef<IIAPProvider> provider;
    std::shared_ptr<const IAPCatalog> catalog;
    bool initializeFailed = false;
    // Stale pending SKUs are dropped once per provider, at its first successful initialisation.
    bool staleDropped = false;
    // SKUs the current provider reported as pending before its first successful initialisation;
    // they are the ones that survive the stale drop.
    detail::SkuSet reportedPending;
    // Connection ids in the order Attach fills them; Detach must pair each index with the same
    // event.
    std::array<engine::ConnectionId, 7> relays{};

    IAPInitializedEvent initialized;
    IAPReasonEvent initializeFailedEvent;
    IAPSkuEvent pending;
    IAPCompletedEvent completed;
    IAPFailedEvent failed;
    IAPSkuEvent granted;
    IAPSkuEvent revoked;
};

// Built on the first call, so code that runs during the static initialisation of another source
// file still finds it constructed.
State& S() {
    static State state;
    return state;
}

void OnProviderInitialized() {
    State& s = S();
    s.initializeFailed = false;
    // With "a" and "b" saved as pending and only "b" reported again by now, "a" is dropped and "b"
    // stays. The drop must not run at a later initialisation of the same provider: purchases begun
    // since are not in reportedPending and would be dropped while in flight.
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
    // Collected only until the drop, after which the list has no reader.
    if (!S().staleDropped && !sku.empty()) S().reportedPending.insert(sku);
    PendingPurchases::MarkPending(sku);
    S().pending.Raise(sku);
}

void OnProviderPurchaseCompleted(const std::optional<PurchaseResult>& result) {
    // Without a result there is no SKU to resolve, yet the event is still passed on, so
    // subscribers must check the optional themselves.
    if (result) PendingPurchases::MarkResolved(result->Sku);
    S().completed.Raise(result);
}

void OnProviderPurchaseFailed(const std::string& sku, PurchaseFailureReason reason) {
    PendingPurchases::MarkResolved(sku);
    S().failed.Raise(sku, reason);
}

// Must be paired with Detach: a second Attach would overwrite the ids, leaving the first set of
// relays connected for good and each event relayed twice.
void Attach(IIAPProvider& provider) {
    auto& relays = S().relays;
    relays[0] = provider.OnInitialized().Add(&OnProviderInitialized);
    relays[1] = provider.OnInitializeFailed().Add(&OnProviderInitializeFailed);
    relays[2] = provider.OnPurchasePending().Add(&OnProviderPurchasePending);
    relays[3] = provider.OnPurchaseCompleted().Add(&OnProviderPurchaseCompleted);
    relays[4] = provider.OnPurchaseFailed().Add(&OnProviderPurchaseFailed);
    // Entitlements are not purchases in flight, so these two relays leave the pending set alone.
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

ENGINE_REGISTER_STATICS(Framework, &IAP::ResetStatics);

}  // namespace

IIAPProvider* IAP::Provider() { return S().provider.Get(); }

void IAP::SetProvider(engine::AnyRef<IIAPProvider> provider) {
    State& s = S();
    // A provider whose object is gone took its events, and the relays on them, with it.
    if (IIAPProvider* old = Provider()) Detach(*old);
    // Assigned only after the detach, which needs the old provider, and before the attach, which
    // overwrites the old ids.
    s.provider = std::move(provider);
    s.initializeFailed = false;
    // Each provider set gets a stale drop of its own, judged by the reports it makes from here on.
    s.staleDropped = false;
    s.reportedPending.clear();
    if (IIAPProvider* current = Provider()) Attach(*current);
}

void IAP::SetCatalog(std::shared_ptr<const IAPCatalog> catalog) { S().catalog = std::move(catalog); }

bool IAP::IsInitialized() {
    const IIAPProvider* provider = Provider();
    return provider && provider->IsInitialized();
}

// The provider's own answer outranks the flag: once it says it is initialised, an earlier failure
// no longer counts.
bool IAP::IsUnavailable() { return Provider() && !IsInitialized() && S().initializeFailed; }

void IAP::Initialize() {
    if (IIAPProvider* provider = Provider()) provider->Initialize();
}

void IAP::Purchase(const std::string& sku) {
    if (IIAPProvider* provider = Provider()) provider->Purchase(sku);
}

void IAP::RestorePurchases() {
    if (IIAPProvider* provider = Provider()) provider->RestorePurchases();
}

// The reference points into the provider or the catalog, so it must not be kept past a change of
// either. A provider's list that is empty but not null counts as an answer and hides the catalog.
// The static empty list lets the last case return a reference too.
const std::vector<IAPProduct>& IAP::Products() {
    static const std::vector<IAPProduct> none;
    if (const IIAPProvider* provider = Provider()) {
        if (const std::vector<IAPProduct>* products = provider->Products()) return *products;
    }
    const State& s = S();
    return s.catalog ? s.catalog->Products() : none;
}

std::optional<IAPProduct> IAP::TryGetProduct(std::string_view sku) { return FindProduct(Products(), sku); }

std::optional<ProductMetadata> IAP::GetMetadata(const std::string& sku) {
    if (const IIAPProvider* provider = Provider()) {
        if (std::optional<ProductMetadata> metadata = provider->GetMetadata(sku)) return metadata;
    }
    const State& s = S();
    return s.catalog ? s.catalog->GetFallbackMetadata(sku) : std::nullopt;
}

std::optional<std::string> IAP::GetPriceString(const std::string& sku) {
    std::optional<ProductMetadata> metadata = GetMetadata(sku);
    if (!metadata) return std::nullopt;
    // A member of a local is not moved implicitly on return, so without the explicit move the
    // string would be copied.
    return std::move(metadata->LocalizedPriceString);
}

std::optional<std::string> IAP::GetTitle(const std::string& sku) {
    std::optional<ProductMetadata> metadata = GetMetadata(sku);
    if (!metadata) return std::nullopt;
    return std::move(metadata->LocalizedTitle);
}

bool IAP::IsPurchased(const std::string& sku) {
    const IIAPProvider* provider = Provider();
    return provider && provider->IsPurchased(sku);
}

const detail::SkuSet& IAP::PendingSkus() { return PendingPurchases::Snapshot(); }

bool IAP::IsPending(std::string_view sku) { return PendingPurchases::IsPending(sku); }

IAPInitializedEvent& IAP::OnInitialized() { return S().initialized; }
IAPReasonEvent& IAP::OnInitializeFailed() { return S().initializeFailedEvent; }
IAPSkuEvent& IAP::OnPurchasePending() { return S().pending; }
IAPCompletedEvent& IAP::OnPurchaseCompleted() { return S().completed; }
IAPFailedEvent& IAP::OnPurchaseFailed() { return S().failed; }
IAPSkuEvent& IAP::OnEntitlementGranted() { return S().granted; }
IAPSkuEvent& IAP::OnEntitlementRevoked() { return S().revoked; }

// The detach comes first because it needs both the provider reference and the relay ids. The
// pending set belongs to PendingPurchases and is not touched here.
void IAP::ResetStatics() {
    State& s = S();
    // A provider that outlives the reset must not keep calling into the hub.
    if (IIAPProvider* provider = Provider()) Detach(*provider);
    s.provider = nullptr;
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
