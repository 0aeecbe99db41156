#pragma once
// A registered HUD holding the combat text layer as the HUD template does: the HUD a rect with a canvas, the
// layer "@CombatTextCanvas" its direct child spanning it.

#include <optional>

#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// A HUD object with a rect and a canvas, registered with the manager.
inline engine::GameObject& MakeHud(quorbit::UIManager& ui) {
    engine::GameObject& hud = engine::GameObject::Create("HUD");
    hud.AddComponent<engine::RectTransform>();
    hud.AddComponent<engine::Canvas>();
    ui.RegisterHud(&hud.AddComponent<quorbit::UI_Hud>());
    return hud;
}

// "@CombatTextCanvas" under the parent, spanning it, with a canvas at the order (none: no canvas).
inline engine::GameObject& MakeCombatTextLayer(engine::GameObject& parent, std::optional<int> sortingOrder = 120,
                                               bool overrideSorting = true) {
    engine::GameObject& layer = engine::GameObject::Create("@CombatTextCanvas", &parent);
    auto& rect = layer.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(engine::Vector2::Zero());
    rect.SetAnchorMax(engine::Vector2::One());
    rect.SetOffsetMin(engine::Vector2::Zero());
    rect.SetOffsetMax(engine::Vector2::Zero());
    if (sortingOrder) {
        auto& canvas = layer.AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(overrideSorting);
        canvas.SetSortingOrder(*sortingOrder);
    }
    return layer;
}

}  // namespace testing_support
