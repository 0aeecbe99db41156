/*
 * Finds the HUD's collect layer and converts points into its local space. Get looks the layer up
 * and remembers it; the three conversions end in ScreenToLocal, which calls Get each time, so they
 * work again after the HUD has been replaced.
 */
#include "ui/hud/UIRewardCollectLayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/scene/Ref.h"
#include "ui/hud/HudLayers.h"

namespace quorbit {
namespace {

// A Ref instead of a raw pointer, so a destroyed layer reads as null and Get searches again.
engine::Ref<engine::RectTransform> cachedLayer;

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UIRewardCollectLayer::ResetStatics);

engine::RectTransform* UIRewardCollectLayer::Get() {
    if (engine::RectTransform* layer = cachedLayer.Get()) return layer;
    const UI_Hud* hud = HudLayers::RegisteredHud();
    engine::GameObject* child = hud ? HudLayers::Child(*hud, LayerName) : nullptr;
    engine::RectTransform* layer = child ? child->GetComponent<engine::RectTransform>() : nullptr;
    if (!layer) {
        engine::Log::Error(std::string("[UIRewardCollectLayer] The HUD template is missing '") + LayerName + "'.");
        return nullptr;
    }
    // Remembered before the order is checked, so the warning is not repeated on later calls. A
    // missing layer is not remembered and logs its error on each call.
    cachedLayer = layer;
    if (!HudLayers::SortsAt(layer->GetGameObject(), SortingOrder))
        engine::Log::Warning(std::string("[UIRewardCollectLayer] '") + LayerName +
                             "' requires an override Canvas at order " + std::to_string(SortingOrder) + ".");
    return layer;
}

std::optional<engine::Vector2> UIRewardCollectLayer::ScreenToLocal(engine::Vector2 screenPoint) {
    return HudLayers::LocalPoint(Get(), screenPoint);
}

std::optional<engine::Vector2> UIRewardCollectLayer::ViewportToLocal(engine::Vector2 viewportPoint) {
    return ScreenToLocal({viewportPoint.x * static_cast<float>(engine::Screen::Width()),
                          viewportPoint.y * static_cast<float>(engine::Screen::Height())});
}

std::optional<engine::Vector2> UIRewardCollectLayer::CentreToLocal(const engine::RectTransform& rect) {
    // The centre is relative to the pivot: a 100 by 40 rect with its pivot at the lower left
    // corner has it at (50, 20).
    const engine::Vector2 centre = rect.GetRect().Center();
    const engine::Vector3 world = rect.GetGameObject().GetTransform().TransformPoint({centre.x, centre.y, 0});
    return ScreenToLocal({world.x, world.y});
}

void UIRewardCollectLayer::ResetStatics() { cachedLayer = nullptr; }

}  // namespace quorbit
