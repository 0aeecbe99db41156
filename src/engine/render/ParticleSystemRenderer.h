#pragma once
// Draws the particles of the particle system on its object; headless, it keeps how it would draw them.

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh, None };

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    // Largest on-screen size of a particle, as a fraction of the view's height.
    float maxParticleSize = 0.5f;

    // renderMode by name, maxParticleSize, and the renderer fields.
    void SetFields(const nlohmann::json& fields);
};

}  // namespace engine
