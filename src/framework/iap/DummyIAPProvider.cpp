/*
 * Simulates a store with two coroutines: one waits and then marks the provider initialised, the
 * other waits and then completes a purchase. Each purchase runs in its own routine, so several can
 * be in flight at once. They share the owned set with restore and the ownership query; it is saved
 * when a non-consumable is bought and read back by Initialize and RestorePurchases. The
 * initialised and completed events are raised after the state they speak of has changed, so a
 * handler that queries the provider sees the new state.
 */
#include "framework/iap/DummyIAPProvider.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn {

engine::Ref<DummyIAPProvider> DummyIAPProvider::Create(std::vector<IAPProduct> products, DummyIAPSettings settings) {
    engine::GameObject& object = engine::GameObject::Create("@DummyIAPProvider");
    object.SetPersistent(true);
    return &object.AddComponent<DummyIAPProvider>(std::move(products), std::move(settings));
}

DummyIAPProvider::DummyIAPProvider(std::vector<IAPProduct> products, DummyIAPSettings settings)
    : products_(std::move(products)), settings_(std::move(settings)) {}

void DummyIAPProvider::Initialize() {
    // A wait that its object's deactivation stopped no longer counts as initialising.
    if (initialized_ || engine::RoutineRunner::IsRunning(initializeRoutine_)) return;
    // Loaded before the routine is started, so the owned set is in place when OnInitialized is
    // raised, even with no delay.
    LoadOwned();
    initializeRoutine_ = StartRoutine(InitializeRoutine());
}

engine::Routine DummyIAPProvider::InitializeRoutine() {
    if (settings_.initializeDelaySeconds > 0) co_await engine::WaitRealSeconds{settings_.initializeDelaySeconds};
    // Set before the raise, so a handler of OnInitialized can call Purchase at once without
    // getting ProviderNotReady.
    initialized_ = true;
    onInitialized_.Raise();
    engine::Log::Info(engine::Format("[Halvicorn.IAP:Dummy] Initialized with {0} products.", products_.size()));
}

void DummyIAPProvider::Purchase(const std::string& sku) {
    if (!initialized_) {
        onFailed_.Raise(sku, PurchaseFailureReason::ProviderNotReady);
        return;
    }
    onPending_.Raise(sku);
    StartRoutine(PurchaseRoutine(sku));
}

// The SKU is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
engine::Routine DummyIAPProvider::PurchaseRoutine(std::string sku) {
    co_await engine::WaitRealSeconds{settings_.purchaseDelaySeconds};
    // Ownership is stored before the completion is raised, so IsPurchased is already true for
    // handlers and an exception from one of them cannot lose it.
    if (IsNonConsumable(sku)) {
        owned_.insert(sku);
        SaveOwned();
    }
    onCompleted_.Raise(PurchaseResult{
        .Sku = sku,
        .TransactionId = "dummy-" + platform::SecureRandom::NewId(),
        .ReceiptJson = std::nullopt,
        .Price = settings_.dummyPrice,
        .Currency = settings_.dummyCurrency,
        .IsRestore = false,
    });
    engine::Log::Info("[Halvicorn.IAP:Dummy] Purchased '" + sku + "'.");
}

void DummyIAPProvider::RestorePurchases() {
    LoadOwned();
    // A subscriber may restore or buy again; the walk keeps the set it started with.
    const detail::SkuSet owned = owned_;
    for (const std::string& sku : owned) {
        // The restore id is built from the SKU alone, so restoring the same SKU twice repeats it,
        // unlike the fresh id of a purchase.
        onCompleted_.Raise(PurchaseResult{
            .Sku = sku,
            .TransactionId = "dummy-restore-" + sku,
            .ReceiptJson = std::nullopt,
            .Price = settings_.dummyPrice,
            .Currency = settings_.dummyCurrency,
            .IsRestore = true,
        });
    }
}

std::optional<ProductMetadata> DummyIAPProvider::GetMetadata(const std::string& sku) const {
    return ProductMetadata{
        .Sku = sku,
        .LocalizedTitle = sku,
        .LocalizedDescription = "Dummy product " + sku,
        .LocalizedPriceString = settings_.dummyCurrency + " " + settings_.dummyPrice.ToString(),
        .LocalizedPrice = settings_.dummyPrice,
        .IsoCurrencyCode = settings_.dummyCurrency,
        .HasReceipt = IsPurchased(sku),
    };
}

// Replaces the whole set in memory, so an insert must be followed by SaveOwned before the next
// load, as PurchaseRoutine does.
void DummyIAPProvider::LoadOwned() { owned_ = detail::ParseSkuSet(platform::Prefs::GetString(OwnedPrefsKey, "")); }

void DummyIAPProvider::SaveOwned() {
    platform::Prefs::SetString(OwnedPrefsKey, detail::JoinSkuSet(owned_));
    (void)platform::Prefs::Flush();  // a failed flush is logged by the store and retried on the next one
}

// A consumable, a subscription or a SKU outside the list gives false; its purchase still completes
// but leaves nothing owned.
bool DummyIAPProvider::IsNonConsumable(std::string_view sku) const {
    return std::any_of(products_.begin(), products_.end(), [&](const IAPProduct& product) {
        return product.Sku == sku && product.Type == IAPProductType::NonConsumable;
    });
}

}  // namespace halvicorn
