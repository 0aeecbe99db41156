#pragma once
// An optional list of product definitions: the hub's products and metadata when the provider has none.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/iap/IAPProduct.h"
#include "framework/iap/ProductMetadata.h"

namespace halvicorn {

class IAPCatalog {
public:
    IAPCatalog() = default;
    explicit IAPCatalog(std::vector<IAPProduct> products) : products_(std::move(products)) {}

    const std::vector<IAPProduct>& Products() const { return products_; }
    // The first product with exactly that SKU; none for an empty or unknown SKU.
    std::optional<IAPProduct> TryGetProduct(std::string_view sku) const;
    // The product's fallback metadata; none when the catalog has no such product.
    std::optional<ProductMetadata> GetFallbackMetadata(std::string_view sku) const;

private:
    std::vector<IAPProduct> products_;
};

// The first product in the list with exactly that SKU; none for an empty or unknown SKU.
std::optional<IAPProduct> FindProduct(const std::vector<IAPProduct>& products, std::string_view sku);

}  // namespace halvicorn
