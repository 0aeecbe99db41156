#pragma once
// What combat presentation needs of the HUD, which sits above it: the layer damage numbers are drawn on,
// the number view on an object spawned for one, and the interface's icons. The HUD implements it and the
// root installs it; without one no number shows and every icon is none. A statics reset drops it.
// Main thread only.

#include <optional>
#include <string>

#include "core/managers/PortSlot.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/combat/DamageTextKind.h"

namespace quorbit {

class TargetModel;

// One floating damage number.
class IDamageTextView {
public:
    // Shows the amount at the anchored position in the layer and starts the number's life.
    virtual void Play(const BigNumber& amount, const TargetModel* target, engine::Vector2 anchoredPosition,
                      DamageTextKind kind) = 0;
    // Ends the number's life and hides it.
    virtual void HideForPool() = 0;

protected:
    ~IDamageTextView() = default;
};

class ICombatHudViews {
public:
    virtual ~ICombatHudViews() = default;

    // The layer numbers are drawn on; none while no HUD is up or the HUD has no layer, logged when the HUD
    // lacks the child or the layer lacks its canvas.
    virtual engine::GameObject* DamageTextLayer() = 0;
    // The world point's position in the layer's rect; none when it cannot be placed.
    virtual std::optional<engine::Vector2> ToLayer(engine::Vector3 worldPosition) = 0;
    // The number view on the object; none when it has none.
    virtual engine::Ref<IDamageTextView> DamageTextOf(engine::GameObject& object) = 0;
    // The interface icon of that name; none when missing.
    virtual engine::SpriteHandle Icon(const std::string& name) = 0;
};

using CombatHudViews = PortSlot<ICombatHudViews>;

}  // namespace quorbit
