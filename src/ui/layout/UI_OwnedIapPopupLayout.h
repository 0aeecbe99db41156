#pragma once
// A popup that sells one product: once the product is owned its purchase part hides and the popup body
// moves to the middle of the screen, following the store's changes while enabled.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/iap/UI_IAPButton.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_OwnedIapPopupLayout final : public halvicorn::UIBase {
public:
    halvicorn::UI_IAPButton* IapButton() const { return iapButton_.Get(); }
    // Nothing while a part is missing; popups that reuse the layout call it too.
    void RefreshLayout();
    // Centred: the authored anchor span around the middle, no offset; else as authored.
    void ApplyFramePosition(bool center);

    // Fields: popupPart, iapPart (paths below this object).
    void SetFields(const nlohmann::json& fields);

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool HasParts() const { return popupPart_ && iapPart_ && iapButton_; }

    std::string popupPartPath_;
    std::string iapPartPath_;
    engine::Ref<engine::RectTransform> popupPart_;
    engine::ObjectHandle iapPart_;
    engine::Ref<halvicorn::UI_IAPButton> iapButton_;
    engine::Vector2 authoredAnchorMin_;
    engine::Vector2 authoredAnchorMax_;
    engine::Vector2 authoredAnchoredPosition_;
    engine::ScopedConnection<> storeChanged_;
};

}  // namespace quorbit
