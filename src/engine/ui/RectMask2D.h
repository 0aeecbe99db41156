#pragma once
// Crops everything below it to its rect: graphics outside it are not drawn and raycasts there
// miss them, so rows scrolled out of a list's viewport cannot be tapped.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D final : public Component {
public:
    // Whether every enabled mask on the object and its ancestors contains the screen point.
    static bool AllowsPoint(const GameObject& object, Vector2 screenPoint);

    // No fields yet; accepted so templates can place it like any other component.
    void SetFields(const nlohmann::json& fields) { (void)fields; }
};

}  // namespace engine
