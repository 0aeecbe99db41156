#pragma once
// The button that buys one product: it shows the product's price (and, with a multiplier above 1, a
// higher reference price beside it), shows its "Loading" part while the store starts or its SKU is
// pending, refuses clicks the store cannot take, and starts the purchase through IAP. When a purchase
// of its SKU completes, the button enabled (or given that SKU) last raises OnPurchaseComplete with its
// world position, so one completed purchase is announced once however many buttons show it.
//
// Parts, found by child name at initialisation (a direct child first, else the first of the whole
// tree depth-first, inactive ones included): "Loading", and the text labels "PriceLabel" and
// "OriginalPrice". A missing part is skipped.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "framework/iap/IAPButtonRegistry.h"
#include "framework/iap/IIAPProvider.h"
#include "framework/iap/PriceFormat.h"
#include "framework/ui/UI_Button.h"

namespace halvicorn {

class UI_IAPButton : public UI_Button {
public:
    // (sku, the announcing button's world position); not guarded.
    using PurchaseCompleteEvent = engine::Event<const std::string&, engine::Vector3>;
    static PurchaseCompleteEvent& OnPurchaseComplete();

    // "USD 4.99", "KRW 3,300"; see halvicorn::FormatPrice.
    static std::string FormatPrice(const engine::Decimal& price, std::string_view isoCurrencyCode) {
        return halvicorn::FormatPrice(price, isoCurrencyCode);
    }

    const std::string& SkuId() const { return skuId_; }
    // Sets the SKU; while the object is active in the scene the button becomes the last one for it (the
    // old SKU's entry stays as it is). Then refreshes.
    void SetSku(std::string sku);
    // A label of where the purchase starts, kept for the button's owners ("shop" by default).
    const std::string& PurchaseRoute() const { return purchaseRoute_; }
    void SetPurchaseRoute(std::string route) { purchaseRoute_ = std::move(route); }

    // Shows the hub's state for the SKU: loading part, price texts and interactable flag (initialising
    // the view first when needed). The game calls it after changing anything the price depends on.
    void RefreshState();

    // Fields: skuId, originalPriceMultiplier (default 1), purchaseRoute, unavailablePriceText (default
    // "—"), and the button's.
    void SetFields(const nlohmann::json& fields);

    static void ResetStatics();

protected:
    // Initialises, becomes the last button for its SKU, listens to the hub, then refreshes.
    void OnEnable() override;
    // Stops listening and gives up being the last button for its SKU.
    void OnDisable() override;
    // The button's initialisation, the parts, and the purchase as the only click action.
    void OnInitialize() override;

private:
    void OnCompleted(const std::optional<PurchaseResult>& result);

    std::string skuId_;
    float originalPriceMultiplier_ = 1;
    std::string purchaseRoute_ = "shop";
    std::string unavailablePriceText_ = "—";
    engine::Ref<engine::GameObject> loadingIndicator_;
    engine::Ref<engine::Text> priceLabel_;
    engine::Ref<engine::Text> originalPriceLabel_;
    IAPButtonId id_ = IAPButtonRegistry::NewId();
    engine::ScopedConnection<> initializedConnection_;
    engine::ScopedConnection<const std::string&> initializeFailedConnection_;
    engine::ScopedConnection<const std::string&> pendingConnection_;
    engine::ScopedConnection<const std::optional<PurchaseResult>&> completedConnection_;
    engine::ScopedConnection<const std::string&, PurchaseFailureReason> failedConnection_;
};

}  // namespace halvicorn
