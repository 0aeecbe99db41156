/*
 * Brings the store up during boot without letting it block the game. The design table's rows
 * become the provider's products, then the store's first report races a timeout, and boot goes on
 * whichever comes first.
 */
#include "store/boot/IAPBootStep.h"

#include <string_view>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/rows/IAPRow.h"
#include "engine/async/Delay.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAny.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/iap/DummyIAPProvider.h"
#include "framework/iap/IAP.h"

namespace quorbit {
namespace {

using halvicorn::IAP;
using halvicorn::IAPProduct;
using halvicorn::IAPProductType;

// The table names the types as the store does; anything else is sold as a consumable.
IAPProductType ProductTypeOf(std::string_view text) {
    // The match is exact, case included; an empty or unknown text falls through to Consumable.
    if (text == "NonConsumable") return IAPProductType::NonConsumable;
    if (text == "Subscription") return IAPProductType::Subscription;
    return IAPProductType::Consumable;
}

std::vector<IAPProduct> StoreProducts() {
    std::vector<IAPProduct> products;
    // A missing table yields an empty product list, and the provider is still installed.
    if (const DataTable<IAPRow>* table = GameData::Table<IAPRow>()) {
        for (const IAPRow& row : table->All()) {
            IAPProduct& product = products.emplace_back(row.ProductId, ProductTypeOf(row.ProductType));
            product.LocalizedTitle = row.Contents;
        }
    }
    return products;
}

}  // namespace

engine::Task<void> IAPBootStep::RunAsync() {
    IAP::SetProvider(halvicorn::DummyIAPProvider::Create(StoreProducts()));

    // Both outcomes complete this one source. TrySetResult lets a later report, such as a failure
    // followed by a success, pass without effect.
    engine::TaskCompletionSource<void> reported;
    // Subscribed before Initialize, so that a report raised inside that call is not lost. The
    // scoped connections end with the coroutine, before the source their handlers refer to is
    // destroyed.
    const engine::ScopedConnection<> initialized(IAP::OnInitialized(), [&reported] { reported.TrySetResult(); });
    const engine::ScopedConnection<const std::string&> failed(
        IAP::OnInitializeFailed(), [&reported](const std::string&) { reported.TrySetResult(); });
    IAP::Initialize();

    std::vector<engine::Task<void>> waits;
    waits.push_back(reported.GetTask());
    waits.push_back(engine::Delay(InitializeTimeoutMilliseconds / 1000.0));
    // The result is the index in waits: 0 is the report, 1 the delay of 5000 / 1000.0 = 5 seconds.
    // Only the delay logs.
    if (co_await engine::WhenAny(waits) == 1) {
        engine::Log::Warning(engine::Format(
            "[IAP] Store initialization is still pending after {0}ms. Boot continues and the provider keeps its "
            "bounded retry flow in the background.",
            InitializeTimeoutMilliseconds));
    }
}

}  // namespace quorbit
