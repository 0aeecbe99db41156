#pragma once
// The HUD's overlay layer on which every collect flight runs, and the conversions of screen and viewport
// points and of a rect's centre into its local space. The layer is the registered HUD's direct child
// "@RewardCollectCanvas", looked up again once its object is gone. Main thread only.

#include <optional>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class UIRewardCollectLayer {
public:
    UIRewardCollectLayer() = delete;

    static constexpr const char* LayerName = "@RewardCollectCanvas";
    static constexpr int SortingOrder = 5000;

    // The layer's rect; none (logged) without a HUD or without the layer. A layer that is not an
    // override-sorting canvas at SortingOrder is logged once when it is found and used all the same.
    static engine::RectTransform* Get();
    // The point in the layer's local space; none without a layer.
    static std::optional<engine::Vector2> ScreenToLocal(engine::Vector2 screenPoint);
    static std::optional<engine::Vector2> ViewportToLocal(engine::Vector2 viewportPoint);
    // The centre of the rect, as it shows on a screen-space canvas, in the layer's local space.
    static std::optional<engine::Vector2> CentreToLocal(const engine::RectTransform& rect);

    static void ResetStatics();
};

}  // namespace quorbit
