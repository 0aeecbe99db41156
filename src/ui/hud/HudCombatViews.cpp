#include "ui/hud/HudCombatViews.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "ui/hud/UICombatTextLayer.h"
#include "ui/hud/UIIconProvider.h"
#include "ui/hud/UI_DamageText.h"

namespace quorbit {

bool HudCombatViews::HasHud() {
    UIManager* ui = ServiceRootUI::Current();
    return ui && ui->ResolveHud();
}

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
