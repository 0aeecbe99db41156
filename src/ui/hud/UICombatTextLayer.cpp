#include "ui/hud/UICombatTextLayer.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "world/camera/GameplayCamera.h"

namespace quorbit {

engine::GameObject* UICombatTextLayer::Get() {
    UIManager* ui = ServiceRootUI::Current();
    UI_Hud* hud = ui ? ui->ResolveHud() : nullptr;
    if (!hud) {
        engine::Log::Error("[UICombatTextLayer] No HUD to hold the combat text.");
        return nullptr;
    }
    engine::GameObject* layer = TransformFinder::Child(&hud->GetGameObject(), "@CombatTextCanvas", "UICombatTextLayer");
    if (!layer) return nullptr;
    const auto* canvas = layer->GetComponent<engine::Canvas>();
    if (!canvas || !canvas->OverrideSorting() || canvas->SortingOrder() != SortingOrder)
        engine::Log::Error("[UICombatTextLayer] '@CombatTextCanvas' must be an override-sorting canvas at order 120.");
    return layer;
}

std::optional<engine::Vector2> UICombatTextLayer::WorldToLocal(const engine::GameObject& layer,
                                                               engine::Vector3 worldPosition) {
    const engine::Camera* camera = GameplayCamera::Main();
    const auto* rect = layer.GetComponent<engine::RectTransform>();
    if (!camera || !rect) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    if (screen.z < 0) return std::nullopt;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y});
}

}  // namespace quorbit
