#pragma once
// The SKUs whose purchase is in flight, kept in the preference store under "Halvicorn.IAP.Pending" and
// written through (and flushed) on every change, so an interrupted purchase is still pending after a
// restart. Loaded on first use. Empty SKUs are never pending.

#include <string_view>

#include "framework/iap/detail/SkuSetText.h"

namespace halvicorn::detail {

class PendingPurchases {
public:
    static constexpr std::string_view PrefsKey = "Halvicorn.IAP.Pending";

    PendingPurchases() = delete;

    static const SkuSet& Snapshot();
    static bool IsPending(std::string_view sku);
    // Adds the SKU; saves when it was new.
    static void MarkPending(std::string_view sku);
    // Removes the SKU; saves when it was there.
    static void MarkResolved(std::string_view sku);
    // Drops every SKU not in `stillPending`, logging each; saves when any went.
    static void DropAllBut(const SkuSet& stillPending);
    // Empties the set; saves when it held any SKU.
    static void Clear();
    // Writes the set and flushes the preference store.
    static void Save();

    // Forgets the loaded set; the next use reads the store again.
    static void ResetStatics();
};

}  // namespace halvicorn::detail
