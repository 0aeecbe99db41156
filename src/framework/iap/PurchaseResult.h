#pragma once
// A finished purchase as the store reports it, and the reasons a purchase fails.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Decimal.h"

namespace halvicorn {

struct PurchaseResult {
    std::string Sku;
    std::string TransactionId;               // the store's transaction identifier
    std::optional<std::string> ReceiptJson;  // the store's receipt text unchanged; none when it gave none
    engine::Decimal Price;
    std::string Currency;    // ISO code
    bool IsRestore = false;  // re-reported by a restore or found again at start, not bought just now
};

enum class PurchaseFailureReason : std::int32_t {
    Unknown = 0,
    PurchasingUnavailable = 1,
    ExistingPurchasePending = 2,
    ProductUnavailable = 3,
    UserCancelled = 5,
    PaymentDeclined = 6,
    DuplicateTransaction = 7,
    ProviderNotReady = 8,
};

}  // namespace halvicorn
