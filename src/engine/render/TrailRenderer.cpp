#include "engine/render/TrailRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void TrailRenderer::SetFields(const nlohmann::json& fields) {
    emitting = fields.value("emitting", emitting);
    time = fields.value("time", time);
    startWidth = fields.value("startWidth", startWidth);
    endWidth = fields.value("endWidth", endWidth);
    autodestruct = fields.value("autodestruct", autodestruct);
    SetRendererFields(fields);
}

ENGINE_REGISTER_COMPONENT(TrailRenderer, "TrailRenderer");

}  // namespace engine
