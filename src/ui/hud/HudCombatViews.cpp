#include "ui/hud/HudCombatViews.h"

#include "ui/hud/UICombatTextLayer.h"
#include "ui/hud/UIIconProvider.h"
#include "ui/hud/UI_DamageText.h"

namespace quorbit {

engine::GameObject* HudCombatViews::DamageTextLayer() { return UICombatTextLayer::Get(); }

std::optional<engine::Vector2> HudCombatViews::ToLayer(const engine::GameObject& layer,
                                                       engine::Vector3 worldPosition) {
    return UICombatTextLayer::WorldToLocal(layer, worldPosition);
}

engine::Ref<IDamageTextView> HudCombatViews::DamageTextOf(engine::GameObject& object) {
    return object.GetComponent<UI_DamageText>();
}

engine::SpriteHandle HudCombatViews::Icon(const std::string& name) { return UIIconProvider::GetSprite(name); }

}  // namespace quorbit
