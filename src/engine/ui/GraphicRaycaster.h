#pragma once
// Marks a canvas whose graphics pointer raycasts can hit; a graphic is hit only through the
// raycaster on its nearest canvas (see EventSystem::RaycastAll).

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class GraphicRaycaster final : public Component {
public:
    // No fields yet; accepted so templates can place it like any other component.
    void SetFields(const nlohmann::json& fields) { (void)fields; }
};

}  // namespace engine
