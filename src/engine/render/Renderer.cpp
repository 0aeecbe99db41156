/*
 * Holds the material list and sorting settings that drawing components have in common, and loads
 * them from template fields on behalf of derived SetFields methods.
 */
#include "engine/render/Renderer.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/MaterialAssets.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterials.assign(1, std::move(material));
}

void Renderer::SetRendererFields(const nlohmann::json& fields) {
    sortingLayerName = fields.value("sortingLayerName", sortingLayerName);
    sortingOrder = fields.value("sortingOrder", sortingOrder);
    const auto paths = fields.find("materials");
    if (paths == fields.end() || !paths->is_array()) return;
    // Reached only with a "materials" array, which replaces the whole list; an empty array clears
    // it.
    sharedMaterials.clear();
    for (const nlohmann::json& path : *paths) {
        const std::string text = path.is_string() ? path.get<std::string>() : std::string();
        auto material = MaterialAssets::LoadMaterial(text);
        if (!material) Log::Warning("[Renderer] Missing material '" + text + "'.");
        // A failed load still pushes its null, so later materials keep their index and with it
        // their sub-mesh.
        sharedMaterials.push_back(std::move(material));
    }
}

}  // namespace engine
