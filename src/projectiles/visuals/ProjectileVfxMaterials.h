#pragma once
// The materials, sprites and textures every projectile visual shares. Each is made by its first caller and
// kept for the rest of the process; shaders and material assets that are missing fall back down to
// materials over images the game draws itself, so a projectile always has something to show.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Material.h"

namespace quorbit {

class ProjectileVfxMaterials {
public:
    ProjectileVfxMaterials() = delete;

    // Every sprite part and the projectile's own trails; the fallback of every grade-coloured material.
    static const std::shared_ptr<engine::Material>& SpriteMaterial();
    // The spread ribbons' material when the pellet's template gives none; the sprite material, not kept,
    // while the ribbon shader is missing.
    static std::shared_ptr<engine::Material> SpreadTrailMaterial();

    static const engine::SpriteHandle& Disc();
    static const engine::SpriteHandle& BeamLine();
    static const engine::Texture2DHandle& SmokeTexture();
    static const engine::Texture2DHandle& SparkTexture();

    static void ResetStatics();
};

}  // namespace quorbit
