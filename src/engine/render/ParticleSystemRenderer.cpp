/*
 * Fills a particle renderer from a component's template fields and registers the type under its
 * name; an absent member leaves the current setting alone.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void ParticleSystemRenderer::SetFields(const nlohmann::json& fields) {
    static constexpr std::pair<std::string_view, ParticleSystemRenderMode> modes[] = {
        {"Billboard", ParticleSystemRenderMode::Billboard},
        {"Stretch", ParticleSystemRenderMode::Stretch},
        {"HorizontalBillboard", ParticleSystemRenderMode::HorizontalBillboard},
        {"VerticalBillboard", ParticleSystemRenderMode::VerticalBillboard},
        {"Mesh", ParticleSystemRenderMode::Mesh},
        {"None", ParticleSystemRenderMode::None}};
    // A misspelt or non-string mode keeps the current renderMode, whereas a string in
    // maxParticleSize makes nlohmann's value() throw.
    renderMode = RenderJson::ReadEnum(fields, "renderMode", modes, renderMode);
    maxParticleSize = fields.value("maxParticleSize", maxParticleSize);
    SetRendererFields(fields);
}

ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer, "ParticleSystemRenderer");

}  // namespace engine
