#pragma once
// The HUD's layer for combat text. Least form until the HUD lands: the layer lookup and the world to
// layer conversion that damage numbers need.

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace quorbit {

class UICombatTextLayer {
public:
    UICombatTextLayer() = delete;

    static constexpr int SortingOrder = 120;

    // The registered HUD's child "@CombatTextCanvas"; none when the interface manager, the HUD or the layer
    // is missing (logged). A layer that is not an override-sorting canvas at SortingOrder is logged.
    static engine::GameObject* Get();
    // The world point's position in the layer's rect; none without a main camera or behind it.
    static std::optional<engine::Vector2> WorldToLocal(const engine::GameObject& layer, engine::Vector3 worldPosition);
};

}  // namespace quorbit
