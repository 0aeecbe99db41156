#include "ui/hud/HudLayers.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace quorbit::HudLayers {

UI_Hud* RegisteredHud() {
    UIManager* ui = ServiceRootUI::Current();
    return ui ? ui->ResolveHud() : nullptr;
}

engine::GameObject* Child(const UI_Hud& hud, std::string_view name) { return hud.GetGameObject().FindChild(name); }

bool SortsAt(const engine::GameObject& layer, int order) {
    const auto* canvas = layer.GetComponent<engine::Canvas>();
    return canvas && canvas->OverrideSorting() && canvas->SortingOrder() == order;
}

std::optional<engine::Vector2> LocalPoint(const engine::RectTransform* layer, engine::Vector2 screenPoint) {
    // The stand-in maps a camera canvas as it maps an overlay, so the canvas's camera has no say here.
    return layer ? engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*layer, screenPoint) : std::nullopt;
}

}  // namespace quorbit::HudLayers
