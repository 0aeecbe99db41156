/*
 * Resolves a currency action button in two steps: the child by name, then the components on it.
 * Both named lookups end in the Bind overload that takes a child, which does the component checks.
 * A failure at either step gives nullptr, so callers must test the result before configuring the
 * button.
 */
#include "ui/popups/UICurrencyActionButtonBinder.h"

#include <string>

#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

namespace {

void LogMissing(const engine::GameObject& child, std::string_view owner, std::string_view component) {
    engine::Log::Error("[" + std::string(owner) + "] '" + child.Name() + "' is missing " + std::string(component) +
                       ".");
}

}  // namespace

UI_CurrencyActionButton* UICurrencyActionButtonBinder::Bind(const engine::GameObject* root, std::string_view name,
                                                            std::string_view owner) {
    const engine::GameObject* child = TransformFinder::Child(root, name, owner);
    return child ? Bind(*child, owner) : nullptr;
}

UI_CurrencyActionButton* UICurrencyActionButtonBinder::Bind(const engine::GameObject& child, std::string_view owner) {
    // The checks stop at the first missing component: a child with neither logs only UI_Button.
    if (!child.GetComponent<halvicorn::UI_Button>()) {
        LogMissing(child, owner, "UI_Button");
        return nullptr;
    }
    auto* button = child.GetComponent<UI_CurrencyActionButton>();
    if (!button) LogMissing(child, owner, "UI_CurrencyActionButton");
    return button;
}

UI_CurrencyActionButton* UICurrencyActionButtonBinder::TryBind(const engine::GameObject* root, std::string_view name,
                                                               std::string_view owner) {
    const engine::GameObject* child = TransformFinder::TryChild(root, name);
    // Only the child is optional here; one that exists without its components is still logged by
    // Bind.
    return child ? Bind(*child, owner) : nullptr;
}

}  // namespace quorbit
