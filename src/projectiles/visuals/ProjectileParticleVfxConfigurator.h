#pragma once
// The two particle recipes of a projectile visual, smoke and sparks, written from code every time the
// visual is configured: emitted by distance while the emitter moves (trail mode), as a one-shot burst, or as
// the heavier burst of a missile. Stateless; main thread only.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Material.h"
#include "presentation/ProjectileVisualStyle.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit::ProjectileParticleVfxConfigurator {

// The emission amounts, size and sorting the projectile visual hands to a recipe. rateOverDistance is
// particles per unit moved (> 0: trail mode); burstCount the one-shot burst's particles (used only when not in
// trail mode, truncated); size and sizeScale give the size unit S = max(size.x, size.y) × max(sizeScale, 0.1).
struct ParticleRecipe {
    engine::Color color;
    bool enabled = false;
    float rateOverDistance = 0;
    float burstCount = 0;
    engine::Vector2 size;
    std::string sortingLayerName;
    int sortingOrder = 0;
    float sizeScale = 1;
    ProjectileVfxTheme theme = ProjectileVfxTheme::Default;
    // None keeps the renderer's present material.
    std::shared_ptr<engine::Material> material;
};

// Smoke: lifetimes and speeds take no scale. A disabled recipe only deactivates the emitter's object,
// leaving its settings for the next time; an absent system does nothing.
void ConfigureSmoke(engine::ParticleSystem* ps, const ParticleRecipe& recipe);
// Sparks, with the shot's style and speed and lifetime scales (each at least 0.1); Beam-style sparks never
// drift with velocity over lifetime.
void ConfigureSpark(engine::ParticleSystem* ps, ProjectileVisualStyle style, const ParticleRecipe& recipe,
                    float speedScale, float lifetimeScale);

// A 3 × 3 sprite-sheet animation when allowed and the theme uses one, else off.
void ConfigureTextureSheet(engine::ParticleSystem& ps, ProjectileVfxTheme theme, bool allowSpriteSheet);
// Explode and Lightning.
bool UsesSpriteSheet(ProjectileVfxTheme theme);
// A Missile theme bursting (not in trail mode, with a burst).
bool IsMissileBurst(ProjectileVfxTheme theme, float rateOverDistance, float burstCount);
// Colour and alpha keys at 0, 0.22 and 1 from the three colours.
engine::Gradient Gradient(engine::Color start, engine::Color middle, engine::Color end);
// Makes target that gradient unless it already is: a pooled trail is given the same one at most spawns.
void SetGradient(engine::Gradient& target, engine::Color start, engine::Color middle, engine::Color end);
// Sets the object's own active flag only when it differs; an absent object does nothing.
void SetActiveIfChanged(engine::GameObject* target, bool active);

}  // namespace quorbit::ProjectileParticleVfxConfigurator
