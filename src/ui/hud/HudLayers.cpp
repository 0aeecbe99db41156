#include "ui/hud/HudLayers.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/ui/Canvas.h"

namespace quorbit::HudLayers {

UI_Hud* RegisteredHud() {
    UIManager* ui = ServiceRootUI::Current();
    return ui ? ui->ResolveHud() : nullptr;
}

engine::RectTransform* ChildRect(const UI_Hud& hud, std::string_view name) {
    engine::GameObject* child = hud.GetGameObject().FindChild(name);
    return child ? child->GetComponent<engine::RectTransform>() : nullptr;
}

bool SortsAt(const engine::GameObject& layer, int order) {
    const auto* canvas = layer.GetComponent<engine::Canvas>();
    return canvas && canvas->OverrideSorting() && canvas->SortingOrder() == order;
}

}  // namespace quorbit::HudLayers
