/*
 * Switches a popup between its authored placement and a centred one, depending on ownership of the
 * button's product. OnInitialize resolves the parts and records the authored anchors and position,
 * which ApplyFramePosition later needs for both placements. Enabling subscribes to store changes
 * and refreshes at once, which picks up a purchase made while disabled.
 */
#include "ui/layout/UI_OwnedIapPopupLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "store/StoreEntitlements.h"

namespace quorbit {

void UI_OwnedIapPopupLayout::OnInitialize() {
    engine::GameObject& object = GetGameObject();
    engine::GameObject* popupPart = popupPartPath_.empty() ? nullptr : object.FindChild(popupPartPath_);
    popupPart_ = popupPart ? popupPart->GetComponent<engine::RectTransform>() : nullptr;
    iapPart_ = iapPartPath_.empty() ? nullptr : object.FindChild(iapPartPath_);
    if (engine::GameObject* iapPart = iapPart_.Get())
        iapButton_ = iapPart->GetComponentInChildren<halvicorn::UI_IAPButton>();
    if (!HasParts()) {
        engine::Log::Error("[UI_OwnedIapPopupLayout] '" + object.Name() +
                           "' requires Popup Part and IAP Part references, and IAP Part must contain UI_IAPButton.");
        return;
    }
    // Recorded before the frame is moved, so the authored placement can be restored if ownership
    // ends.
    authoredAnchorMin_ = popupPart_->AnchorMin();
    authoredAnchorMax_ = popupPart_->AnchorMax();
    authoredAnchoredPosition_ = popupPart_->AnchoredPosition();
}

void UI_OwnedIapPopupLayout::OnEnable() {
    UIBase::OnEnable();
    storeChanged_ = engine::ScopedConnection<>(StoreEntitlements::Changed(), [this] { RefreshLayout(); });
    RefreshLayout();
}

void UI_OwnedIapPopupLayout::OnDisable() { storeChanged_ = {}; }

void UI_OwnedIapPopupLayout::RefreshLayout() {
    if (!HasParts()) return;
    const std::string& product = iapButton_->SkuId();
    // A button without a product id counts as not owned, so its purchase part stays visible.
    const bool owned = !product.empty() && StoreEntitlements::IsOwned(product);
    iapPart_.Get()->SetActive(!owned);
    ApplyFramePosition(owned);
}

void UI_OwnedIapPopupLayout::ApplyFramePosition(bool center) {
    if (!popupPart_) return;
    if (!center) {
        popupPart_->SetAnchorMin(authoredAnchorMin_);
        popupPart_->SetAnchorMax(authoredAnchorMax_);
        popupPart_->SetAnchoredPosition(authoredAnchoredPosition_);
        return;
    }
    // Keeps the vertical span and moves its middle to 0.5: anchors 0.2 to 0.6 become 0.3 to 0.7.
    // Horizontal anchors stay as authored.
    const float half = (authoredAnchorMax_.y - authoredAnchorMin_.y) / 2;
    popupPart_->SetAnchorMin({authoredAnchorMin_.x, 0.5f - half});
    popupPart_->SetAnchorMax({authoredAnchorMax_.x, 0.5f + half});
    popupPart_->SetAnchoredPosition({});
}

void UI_OwnedIapPopupLayout::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "popupPart", popupPartPath_);
    engine::ui_fields::Read(fields, "iapPart", iapPartPath_);
}

ENGINE_REGISTER_COMPONENT(UI_OwnedIapPopupLayout, "UI_OwnedIapPopupLayout");

}  // namespace quorbit
