/*
 * Finds the HUD's combat text canvas, keeps a reference to its rect and converts points into its
 * space. Get answers from that reference until the object is gone or ResetStatics clears it, and
 * only then searches the HUD again. World points become screen points through the gameplay camera
 * and then take the same path as screen points.
 */
#include "ui/hud/UICombatTextLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "ui/hud/HudLayers.h"
#include "world/camera/GameplayCamera.h"

namespace quorbit {
namespace {

// Damage numbers ask at every hit: one lookup of the HUD's child serves them all.
engine::Ref<engine::RectTransform>& Layer() {
    static engine::Ref<engine::RectTransform> layer;
    return layer;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UICombatTextLayer::ResetStatics);

engine::RectTransform* UICombatTextLayer::Get() {
    if (engine::RectTransform* cached = Layer().Get()) return cached;
    const UI_Hud* hud = HudLayers::RegisteredHud();
    if (!hud || !hud->GetGameObject().GetComponent<engine::RectTransform>()) return nullptr;
    const engine::GameObject* child = HudLayers::Child(*hud, LayerName);
    if (!child) {
        engine::Log::Error("[UICombatTextLayer] The HUD template lacks its direct child '@CombatTextCanvas'.");
        return nullptr;
    }
    auto* layer = child->GetComponent<engine::RectTransform>();
    if (!layer) return nullptr;
    // Cached before the canvas checks, so their errors are logged once per layer found and not
    // again at every hit.
    Layer() = layer;
    if (!layer->GetGameObject().GetComponent<engine::Canvas>()) {
        engine::Log::Error("[UICombatTextLayer] '@CombatTextCanvas' is missing Canvas.");
        return nullptr;
    }
    // A wrong sorting order is only reported, and the layer is still returned.
    if (!HudLayers::SortsAt(layer->GetGameObject(), SortingOrder))
        engine::Log::Error(
            "[UICombatTextLayer] The canvas of '@CombatTextCanvas' must override sorting with order 120 in the HUD "
            "template.");
    return layer;
}

std::optional<engine::Vector2> UICombatTextLayer::ScreenToLocal(engine::Vector2 screenPoint) {
    return HudLayers::LocalPoint(Get(), screenPoint);
}

std::optional<engine::Vector2> UICombatTextLayer::WorldToLocal(engine::Vector3 worldPosition) {
    const engine::Camera* camera = GameplayCamera::Main();
    if (!camera) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    // A negative depth means the point is behind the camera, where the projected x and y would put
    // the text at a misleading spot.
    if (screen.z < 0) return std::nullopt;
    return ScreenToLocal({screen.x, screen.y});
}

void UICombatTextLayer::ResetStatics() { Layer() = {}; }

}  // namespace quorbit
