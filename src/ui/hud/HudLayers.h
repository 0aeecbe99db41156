#pragma once
// What the HUD's layers share: each is a direct child of the registered HUD with a canvas of its own.

#include <string_view>

#include "core/ui/UI_Hud.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace quorbit::HudLayers {

// The installed interface manager's registered HUD; none without either.
UI_Hud* RegisteredHud();
// The HUD's direct child of that name, when it has a rect.
engine::RectTransform* ChildRect(const UI_Hud& hud, std::string_view name);
// The layer's canvas overrides sorting at that order.
bool SortsAt(const engine::GameObject& layer, int order);

}  // namespace quorbit::HudLayers
