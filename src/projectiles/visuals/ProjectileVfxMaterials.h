#pragma once
// The materials, sprites and textures every projectile visual shares. Each is made by its first caller and
// kept for the rest of the process; shaders and material assets that are missing fall back down to
// materials over images the game draws itself, so a projectile always has something to show.

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Material.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class ProjectileVfxMaterials {
public:
    ProjectileVfxMaterials() = delete;

    static constexpr std::string_view SmokeMaterialPath = "Materials/VFX/QB_VFX_Smoke";
    static constexpr std::string_view SparkMaterialPath = "Materials/VFX/QB_VFX_Spark";
    // Followed by the theme's name and "_Smoke" or "_Spark".
    static constexpr std::string_view WeaponMaterialPath = "Materials/VFX/Weapons/QB_VFX_Weapon_";

    // Every sprite part and the projectile's own trails; the fallback of every grade-coloured material.
    static const std::shared_ptr<engine::Material>& SpriteMaterial();
    // The spread ribbons' material when the pellet's template gives none; the sprite material, not kept,
    // while the ribbon shader is missing.
    static std::shared_ptr<engine::Material> SpreadTrailMaterial();
    static const std::shared_ptr<engine::Material>& SmokeMaterial();
    static const std::shared_ptr<engine::Material>& SparkMaterial();
    // The theme's own particle materials, looked up once per theme; the smoke or spark material stands in.
    static const std::shared_ptr<engine::Material>& ThemeSmokeMaterial(ProjectileVfxTheme theme);
    static const std::shared_ptr<engine::Material>& ThemeSparkMaterial(ProjectileVfxTheme theme);

    static const engine::SpriteHandle& Disc();
    static const engine::SpriteHandle& BeamLine();
    static const engine::Texture2DHandle& SmokeTexture();
    static const engine::Texture2DHandle& SparkTexture();

    // A transparent particle material over the source's texture, keeping the source's shader when it is the
    // game's particle shader; none without a source, the source's copy when no particle shader exists.
    static std::shared_ptr<engine::Material> CreateRuntimeParticleMaterial(const engine::Material* source,
                                                                           bool additive);
    // The game's particle shader, else the platform's, from the pipeline's down to the legacy one.
    static std::shared_ptr<const engine::Shader> FindParticleShader(bool additive);
    // The base map when the shader has one and it is set, else the main texture.
    static engine::TextureHandle MainTextureOf(const engine::Material* material);
    // Alpha-blended or additive, double-sided, no depth writes, in the transparent queue.
    static void ConfigureParticleMaterial(engine::Material& material, const engine::TextureHandle& texture,
                                          bool additive);

    static void ResetStatics();
};

}  // namespace quorbit
