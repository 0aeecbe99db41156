/*
 * Gives a product definition the same shape as store metadata, so callers can show either without
 * telling them apart.
 */
#include "framework/iap/IAPProduct.h"

namespace halvicorn {

ProductMetadata IAPProduct::ToFallbackMetadata() const {
    // The price text and the numeric price are taken from separate fields; neither is derived from
    // the other.
    return ProductMetadata{
        .Sku = Sku,
        .LocalizedTitle = LocalizedTitle.empty() ? Sku : LocalizedTitle,
        .LocalizedDescription = LocalizedDescription,
        .LocalizedPriceString = FallbackPriceString,
        .LocalizedPrice = engine::Decimal::FromFloat(FallbackPrice),
        .IsoCurrencyCode = IsoCurrencyCode,
        .HasReceipt = false,
    };
}

}  // namespace halvicorn
