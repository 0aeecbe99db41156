#pragma once
// Finds the currency action buttons of a screen by child name, logging under the owner's name what is
// missing.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "ui/popups/UI_CurrencyActionButton.h"

namespace quorbit {

class UICurrencyActionButtonBinder {
public:
    UICurrencyActionButtonBinder() = delete;

    // The named child's button; nullptr, logged, when the child is missing.
    static UI_CurrencyActionButton* Bind(const engine::GameObject* root, std::string_view name,
                                         std::string_view owner);
    // The child's button; nullptr, logged as "[owner] 'child' is missing UI_Button." (or UI_CurrencyActionButton)
    // when it has none.
    static UI_CurrencyActionButton* Bind(const engine::GameObject& child, std::string_view owner);
    // As Bind, silent when the child is missing.
    static UI_CurrencyActionButton* TryBind(const engine::GameObject* root, std::string_view name,
                                            std::string_view owner);
};

}  // namespace quorbit
