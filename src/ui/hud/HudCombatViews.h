#pragma once
// The HUD's side of combat presentation: damage numbers on the combat text layer, and interface icons.

#include "presentation/CombatHudViews.h"

namespace quorbit {

class HudCombatViews final : public ICombatHudViews {
public:
    engine::GameObject* DamageTextLayer() override;
    std::optional<engine::Vector2> ToLayer(engine::Vector3 worldPosition) override;
    engine::Ref<IDamageTextView> DamageTextOf(engine::GameObject& object) override;
    engine::SpriteHandle Icon(const std::string& name) override;
};

}  // namespace quorbit
