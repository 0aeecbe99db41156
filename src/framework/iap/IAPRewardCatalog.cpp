/*
 * Finds a SKU's rewards by a linear scan and returns a pointer into the catalog, valid only while
 * the catalog lives.
 */
#include "framework/iap/IAPRewardCatalog.h"

namespace halvicorn {

const IAPRewardEntry* IAPRewardCatalog::Find(std::string_view sku) const {
    if (sku.empty()) return nullptr;
    for (const IAPRewardEntry& entry : entries_)
        if (entry.Sku == sku) return &entry;
    return nullptr;
}

}  // namespace halvicorn
