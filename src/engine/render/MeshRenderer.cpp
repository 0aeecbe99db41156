#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Every renderer registers from its constructor and leaves from its destructor, so the list never dangles.
std::vector<MeshRenderer*>& Existing() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

MeshRenderer::MeshRenderer() : slot_(Existing().size()) { Existing().push_back(this); }

MeshRenderer::~MeshRenderer() {
    std::vector<MeshRenderer*>& renderers = Existing();
    renderers[slot_] = renderers.back();
    renderers[slot_]->slot_ = slot_;
    renderers.pop_back();
}

std::vector<MeshRenderer*> MeshRenderer::All() { return Existing(); }

void MeshRenderer::SetFields(const nlohmann::json& fields) {
    SetRendererFields(fields);
}

ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

}  // namespace engine
