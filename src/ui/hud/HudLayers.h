#pragma once
// What the HUD's layers share: each is a direct child of the registered HUD with a canvas of its own.

#include <optional>
#include <string_view>

#include "core/ui/UI_Hud.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace quorbit::HudLayers {

// The installed interface manager's registered HUD; none without either.
UI_Hud* RegisteredHud();
// The HUD's direct child of that name; none when it has none.
engine::GameObject* Child(const UI_Hud& hud, std::string_view name);
// The layer's canvas overrides sorting at that order.
bool SortsAt(const engine::GameObject& layer, int order);
// The screen point (pixels) in the layer's local space; none without a layer.
std::optional<engine::Vector2> LocalPoint(const engine::RectTransform* layer, engine::Vector2 screenPoint);

}  // namespace quorbit::HudLayers
