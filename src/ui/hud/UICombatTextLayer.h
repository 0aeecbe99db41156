#pragma once
// The HUD's canvas layer for combat texts, the registered HUD's direct child "@CombatTextCanvas", and the
// conversions of world and screen points into its local space. The layer is cached for the process (tests
// reset it with the statics) and looked up again once its object is gone. Main thread only.

#include <optional>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class UICombatTextLayer {
public:
    UICombatTextLayer() = delete;

    static constexpr std::string_view LayerName = "@CombatTextCanvas";
    static constexpr int SortingOrder = 120;

    // The cached layer while it exists, else the HUD's direct child LayerName. None, silently, without an
    // interface manager, a HUD or a HUD rect, and when the child is not a rect; none, logged, when the HUD
    // lacks the child, and on the call that finds it without a canvas (it stays cached). A canvas that does
    // not override sorting at SortingOrder is logged when the layer is found.
    static engine::RectTransform* Get();
    // The screen point (pixels) in the layer's local space (pivot at the origin); none without a layer.
    static std::optional<engine::Vector2> ScreenToLocal(engine::Vector2 screenPoint);
    // The world point through the gameplay camera in the layer's local space; none without a camera, for a
    // point behind it, or without a layer.
    static std::optional<engine::Vector2> WorldToLocal(engine::Vector3 worldPosition);

    static void ResetStatics();
};

}  // namespace quorbit
