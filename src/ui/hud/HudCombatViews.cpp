/*
 * Forwards combat presentation's requests to the combat text layer, the object's own damage text
 * component or the icon provider, and keeps no state between calls.
 */
#include "ui/hud/HudCombatViews.h"

#include "ui/hud/UICombatTextLayer.h"
#include "ui/hud/UIIconProvider.h"
#include "ui/hud/UI_DamageText.h"

namespace quorbit {

engine::GameObject* HudCombatViews::DamageTextLayer() {
    engine::RectTransform* layer = UICombatTextLayer::Get();
    // Without a layer the caller gets null and has to check for it.
    return layer ? &layer->GetGameObject() : nullptr;
}

std::optional<engine::Vector2> HudCombatViews::ToLayer(engine::Vector3 worldPosition) {
    return UICombatTextLayer::WorldToLocal(worldPosition);
}

engine::Ref<IDamageTextView> HudCombatViews::DamageTextOf(engine::GameObject& object) {
    return object.GetComponent<UI_DamageText>();
}

engine::SpriteHandle HudCombatViews::Icon(const std::string& name) { return UIIconProvider::GetSprite(name); }

}  // namespace quorbit
