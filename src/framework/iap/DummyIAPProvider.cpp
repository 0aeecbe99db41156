#include "framework/iap/DummyIAPProvider.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn {
namespace {

// As a component's routine: an exception ends it and is logged.
engine::Task<void> LoggingFaults(engine::Task<void> routine) {
    try {
        co_await routine;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace

std::shared_ptr<DummyIAPProvider> DummyIAPProvider::Create(std::vector<IAPProduct> products,
                                                           DummyIAPSettings settings) {
    return std::make_shared<DummyIAPProvider>(std::move(products), std::move(settings));
}

DummyIAPProvider::DummyIAPProvider(std::vector<IAPProduct> products, DummyIAPSettings settings)
    : products_(std::move(products)), settings_(std::move(settings)) {}

void DummyIAPProvider::Initialize() {
    if (initialized_ || initializing_) return;
    LoadOwned();
    initializing_ = true;
    Start(InitializeRoutine());
}

engine::Task<void> DummyIAPProvider::InitializeRoutine() {
    if (settings_.initializeDelaySeconds > 0) co_await engine::Delay(settings_.initializeDelaySeconds);
    initializing_ = false;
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
    Start(PurchaseRoutine(sku));
}

engine::Task<void> DummyIAPProvider::PurchaseRoutine(std::string sku) {
    co_await engine::Delay(settings_.purchaseDelaySeconds);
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

void DummyIAPProvider::Start(engine::Task<void> routine) {
    std::erase_if(routines_, [](const engine::Task<void>& task) { return task.IsCompleted(); });
    routines_.push_back(LoggingFaults(std::move(routine)));
}

void DummyIAPProvider::LoadOwned() { owned_ = detail::ParseSkuSet(platform::Prefs::GetString(OwnedPrefsKey, "")); }

void DummyIAPProvider::SaveOwned() {
    platform::Prefs::SetString(OwnedPrefsKey, detail::JoinSkuSet(owned_));
    (void)platform::Prefs::Flush();  // a failed flush is logged by the store and retried on the next one
}

bool DummyIAPProvider::IsNonConsumable(std::string_view sku) const {
    return std::any_of(products_.begin(), products_.end(), [&](const IAPProduct& product) {
        return product.Sku == sku && product.Type == IAPProductType::NonConsumable;
    });
}

}  // namespace halvicorn
