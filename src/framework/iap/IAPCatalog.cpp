/*
 * Looks up SKUs by a linear scan that the catalog and the hub share, so duplicates resolve the
 * same way in both.
 */
#include "framework/iap/IAPCatalog.h"

#include <algorithm>

namespace halvicorn {

std::optional<IAPProduct> FindProduct(const std::vector<IAPProduct>& products, std::string_view sku) {
    // Without this check an empty SKU would match a product whose own SKU was left empty.
    if (sku.empty()) return std::nullopt;
    const auto found =
        std::find_if(products.begin(), products.end(), [&](const IAPProduct& p) { return p.Sku == sku; });
    if (found == products.end()) return std::nullopt;
    // A copy, so it stays valid when the list goes.
    return *found;
}

std::optional<IAPProduct> IAPCatalog::TryGetProduct(std::string_view sku) const { return FindProduct(products_, sku); }

std::optional<ProductMetadata> IAPCatalog::GetFallbackMetadata(std::string_view sku) const {
    const std::optional<IAPProduct> product = TryGetProduct(sku);
    if (!product) return std::nullopt;
    return product->ToFallbackMetadata();
}

}  // namespace halvicorn
