#pragma once
// Draws the mesh of its object's mesh filter with its shared materials, one per sub-mesh. Headless: it keeps
// its lighting settings for the code that sets them. Every mesh renderer that exists, on an active object
// or not, can be visited, for code that sweeps leftovers.

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace engine {

enum class ShadowCastingMode { Off, On };
enum class ProbeUsage { Off, BlendProbes };

class MeshRenderer final : public Renderer {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    ProbeUsage lightProbeUsage = ProbeUsage::BlendProbes;
    ProbeUsage reflectionProbeUsage = ProbeUsage::BlendProbes;

    // Every mesh renderer not yet freed, active or not, in no set order; a copy, so the caller may destroy.
    static std::vector<MeshRenderer*> All();

    // The sorting layer and order; the mesh and materials are set by code.
    void SetFields(const nlohmann::json& fields);

private:
    std::size_t slot_ = 0;  // index in the list of all renderers
};

}  // namespace engine
