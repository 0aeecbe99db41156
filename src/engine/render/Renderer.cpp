#include "engine/render/Renderer.h"

#include <utility>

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
}

}  // namespace engine
