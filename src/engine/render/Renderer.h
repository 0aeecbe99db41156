#pragma once
// Base of every component that draws: switched on and off through the component's enabled flag, placed in
// the sorting layers, and drawing with materials shared with whoever else holds them.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Material.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // One per sub-mesh or part; empty draws with the platform's default.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first shared material, or nullptr.
    std::shared_ptr<Material> SharedMaterial() const;
    // Makes the material the only one.
    void SetSharedMaterial(std::shared_ptr<Material> material);

protected:
    // The sorting layer and order of a template's fields, and "materials": material resource paths, loaded
    // through MaterialAssets (a missing one is logged and left empty).
    void SetRendererFields(const nlohmann::json& fields);
};

}  // namespace engine
