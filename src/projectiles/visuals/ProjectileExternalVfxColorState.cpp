/*
 * Records the authored materials, colours and trail lengths of an instance's parts, then writes
 * recoloured or rescaled versions back to the live parts. Capture fills the parallel lists and has
 * to run before the first change, since it reads whatever the parts show at that moment. The Apply
 * methods read only the recorded values, so they can be repeated with another palette or config
 * without the changes piling up.
 */
#include "projectiles/visuals/ProjectileExternalVfxColorState.h"

#include <algorithm>

#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;

// The comparison is false for NaN as well, so that also keeps the authored length.
float TrailLengthFactor(const ProjectileConfig& config) {
    return config.ExternalTrailLengthMultiplier > 0 ? config.ExternalTrailLengthMultiplier : 1.0f;
}

}  // namespace

ProjectileExternalVfxColorState ProjectileExternalVfxColorState::Capture(const engine::GameObject& root) {
    ProjectileExternalVfxColorState state;
    // Each part and its recorded values are pushed in the same pass, which keeps the indices of
    // the lists in step.
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        state.Renderers.emplace_back(renderer);
        state.OriginalMaterials.push_back(renderer->sharedMaterials);
    }
    for (engine::ParticleSystem* ps : root.GetComponentsInChildren<engine::ParticleSystem>()) {
        state.Particles.emplace_back(ps);
        state.ParticleColors.push_back({ps->main.startColor, ps->colorOverLifetime.enabled, ps->colorOverLifetime.color});
        state.ParticleTrails.push_back({ps->trails.enabled, ps->trails.lifetime});
    }
    for (engine::TrailRenderer* trail : root.GetComponentsInChildren<engine::TrailRenderer>()) {
        state.Trails.emplace_back(trail);
        state.TrailGradients.push_back(trail->colorGradient);
        state.TrailTimes.push_back(trail->time);
    }
    return state;
}

void ProjectileExternalVfxColorState::ApplyParticleColors(const WeaponVfxGradePaletteEntry& palette) const {
    for (std::size_t i = 0; i < Particles.size(); ++i) {
        engine::ParticleSystem* ps = Particles[i].Get();
        if (!ps) continue;
        // The object's name decides: "Sparks" gives Accent, "SmokePuff" gives Glow, and a name
        // with none of the known words gives Energy.
        const Utility::VfxColorRole role = Utility::Role(ps->GetGameObject().Name(), "");
        const ParticleColorState& captured = ParticleColors[i];
        ps->main.startColor = Utility::Remap(captured.Start, role, palette);
        ps->colorOverLifetime.enabled = captured.LifetimeEnabled;
        // While the module is off its colour is left alone, as it has no effect.
        if (captured.LifetimeEnabled) ps->colorOverLifetime.color = Utility::Remap(captured.Lifetime, role, palette);
    }
}

void ProjectileExternalVfxColorState::ApplyTrailColors(const WeaponVfxGradePaletteEntry& palette) const {
    for (std::size_t i = 0; i < Trails.size(); ++i)
        if (engine::TrailRenderer* trail = Trails[i].Get())
            trail->colorGradient = Utility::Remap(TrailGradients[i], Utility::VfxColorRole::Glow, palette);
}

void ProjectileExternalVfxColorState::ApplyTrailLengths(const ProjectileConfig& config) const {
    // Multiplies the recorded time, not the live one: 0.5 s at factor 2 is 1 s after the first
    // call and after the tenth.
    const float factor = TrailLengthFactor(config);
    for (std::size_t i = 0; i < Trails.size(); ++i)
        if (engine::TrailRenderer* trail = Trails[i].Get()) trail->time = std::max(0.01f, factor * TrailTimes[i]);
    for (std::size_t i = 0; i < Particles.size(); ++i) {
        engine::ParticleSystem* ps = Particles[i].Get();
        if (!ps) continue;
        ps->trails.enabled = ParticleTrails[i].Enabled;
        if (ParticleTrails[i].Enabled) ps->trails.lifetime = Utility::Scale(ParticleTrails[i].Lifetime, factor);
    }
}

}  // namespace quorbit
