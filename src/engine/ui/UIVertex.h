#pragma once
// One vertex of what a graphic draws: a point in its rect's local space, a colour and the first texture
// coordinate (only x and y address the texture; z and w travel on for shaders).

#include "engine/math/Color32.h"
#include "engine/math/Vector.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color = Color32::White();
    Vector4 uv0;
    constexpr bool operator==(const UIVertex&) const = default;
};

}  // namespace engine
