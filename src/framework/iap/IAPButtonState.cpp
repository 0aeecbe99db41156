/*
 * Computes a button's look from the hub afresh on each call; loading is decided first and, when
 * true, leaves the other fields at their defaults.
 */
#include "framework/iap/IAPButtonState.h"

#include "engine/math/Decimal.h"
#include "framework/iap/IAP.h"
#include "framework/iap/PriceFormat.h"

namespace halvicorn {

IAPButtonState IAPButtonState::Of(std::string_view sku, float originalPriceMultiplier,
                                  std::string_view unavailablePriceText) {
    IAPButtonState state;
    // A failed initialisation counts as settled too, so the button stops loading and shows
    // fallback metadata or the unavailable text. Without a provider neither holds and it keeps
    // loading.
    const bool storeSettled = IAP::IsInitialized() || IAP::IsUnavailable();
    state.loading = (!sku.empty() && IAP::IsPending(sku)) || !storeSettled;
    if (state.loading) return state;

    const std::optional<ProductMetadata> metadata = IAP::GetMetadata(std::string(sku));
    state.interactable = metadata.has_value();
    state.showOriginalPrice = metadata && originalPriceMultiplier > 1;
    state.priceText =
        metadata ? FormatPrice(metadata->LocalizedPrice, metadata->IsoCurrencyCode) : std::string(unavailablePriceText);
    if (state.showOriginalPrice) {
        // A price of 2 with a multiplier of 1.5 gives an original price of 3.
        const engine::Decimal original = metadata->LocalizedPrice * engine::Decimal::FromFloat(originalPriceMultiplier);
        state.originalPriceText = FormatPrice(original, metadata->IsoCurrencyCode);
    }
    return state;
}

}  // namespace halvicorn
