#pragma once
// The interface's reference resolution, read by the canvas set-up to configure its scalers. A core
// manager of the service root without behaviour of its own.

#include "core/managers/CoreManager.h"
#include "engine/math/Vector.h"

namespace quorbit {

class ScreenManager final : public CoreManager {
public:
    // Design size of the interface in pixels.
    engine::Vector2 ReferenceResolution{1080, 1920};
    // 0 scales with the width, 1 with the height.
    float MatchWidthOrHeight = 1;
};

}  // namespace quorbit
