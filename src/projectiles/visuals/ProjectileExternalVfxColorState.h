#pragma once
// The authored look of one live effect template instance, captured once, so that recolouring for any later
// grade starts again from the authored values. Every list covers the inactive parts too; entry i of a per-item
// list belongs to item i. Parts destroyed since the capture are skipped.

#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "presentation/WeaponVfxGradePaletteEntry.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

struct ParticleColorState {
    engine::MinMaxGradient Start;
    bool LifetimeEnabled = false;
    engine::MinMaxGradient Lifetime;
};

struct ParticleTrailState {
    bool Enabled = false;
    engine::MinMaxCurve Lifetime;
};

class ProjectileExternalVfxColorState {
public:
    static ProjectileExternalVfxColorState Capture(const engine::GameObject& root);

    // Start colours, and colour over lifetime switched to its captured state and remapped when on; the role
    // from each system's object name.
    void ApplyParticleColors(const WeaponVfxGradePaletteEntry& palette) const;
    // Each trail's captured gradient remapped for Glow, anew every time.
    void ApplyTrailColors(const WeaponVfxGradePaletteEntry& palette) const;
    // Trail times and particle trail lifetimes scaled by ExternalTrailLengthMultiplier (1 when not above 0);
    // a trail lasts at least 0.01 s.
    void ApplyTrailLengths(const ProjectileConfig& config) const;

    std::vector<engine::Ref<engine::Renderer>> Renderers;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> OriginalMaterials;
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;
    std::vector<ParticleColorState> ParticleColors;
    std::vector<ParticleTrailState> ParticleTrails;
    std::vector<engine::Ref<engine::TrailRenderer>> Trails;
    std::vector<engine::Gradient> TrailGradients;
    std::vector<float> TrailTimes;
};

}  // namespace quorbit
