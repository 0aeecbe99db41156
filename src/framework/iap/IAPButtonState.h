#pragma once
// What a purchase button shows for its SKU, from the purchase hub's state; the button applies it to its
// loading indicator, price labels and interactable flag.

#include <optional>
#include <string>
#include <string_view>

namespace halvicorn {

struct IAPButtonState {
    // The SKU is pending, or the store has neither initialised nor failed to: the loading indicator
    // shows and the price label hides.
    bool loading = false;
    // Not loading and the product's metadata is known.
    bool interactable = false;
    // Not loading, metadata known and the multiplier above 1.
    bool showOriginalPrice = false;
    // FormatPrice of the metadata's price, or the unavailable text; none while loading (the label keeps
    // its old text).
    std::optional<std::string> priceText;
    // FormatPrice of price × multiplier; set only when shown.
    std::optional<std::string> originalPriceText;

    // The state for the SKU now. unavailablePriceText is the button's text for a product without
    // metadata ("—" by default).
    static IAPButtonState Of(std::string_view sku, float originalPriceMultiplier,
                             std::string_view unavailablePriceText);
};

}  // namespace halvicorn
