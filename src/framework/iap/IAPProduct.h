#pragma once
// A product definition: what a catalog knows of a SKU before (or without) the store.

#include <cstdint>
#include <string>
#include <utility>

#include "framework/iap/ProductMetadata.h"

namespace halvicorn {

enum class IAPProductType : std::int32_t {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

struct IAPProduct {
    std::string Sku;  // the store's product identifier, for example "vr_star_240"
    IAPProductType Type = IAPProductType::Consumable;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string FallbackPriceString;  // shown when the store gives no price
    float FallbackPrice = 0;
    std::string IsoCurrencyCode;

    IAPProduct() = default;
    IAPProduct(std::string sku, IAPProductType type) : Sku(std::move(sku)), Type(type) {}

    // Metadata from the fallback fields: titled by the SKU when the title is empty, never owned.
    ProductMetadata ToFallbackMetadata() const;
};

}  // namespace halvicorn
