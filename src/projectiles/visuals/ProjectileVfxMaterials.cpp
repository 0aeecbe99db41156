/*
 * Builds the sprites, textures and materials that projectile visuals share and keeps them in one
 * cache. A getter fills its empty slot on the first call and returns the same object afterwards,
 * so a change made to a returned material shows wherever it is used. Particle materials start from
 * a material asset if one loads, otherwise from a shader found by name and an image drawn in code.
 * Both routes share one routine for transparent blending, unless no particle shader is found and
 * the asset is simply copied. A reset empties the cache, and later calls build anew.
 */
#include "projectiles/visuals/ProjectileVfxMaterials.h"

#include <array>
#include <string>

#include "core/resources/MaterialLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Statics.h"
#include "engine/render/PlatformShaders.h"
#include "engine/ui/Shader.h"
#include "projectiles/visuals/ProjectileVfxImages.h"
#include "projectiles/visuals/ProjectileVfxShaders.h"

namespace quorbit {
namespace {

using MaterialHandle = std::shared_ptr<engine::Material>;
constexpr std::size_t ThemeCount = 9;
// Indexed by the number of the theme and used as part of an asset path, so the order must follow
// ProjectileVfxTheme. The first entry builds no path, because ThemeMaterial returns early for
// Default.
constexpr std::array<std::string_view, ThemeCount> ThemeNames{
    "Default", "Projectile", "Pierce", "Spread", "Explode", "Missile", "Laser", "Lightning", "Chain"};

// An empty slot means not built yet. Many getters return references into this object, so a caller
// that needs a resource beyond a reset must hold its own copy of the handle.
struct Cache {
    engine::SpriteHandle disc;
    engine::SpriteHandle beamLine;
    MaterialHandle spriteMaterial;
    MaterialHandle smokeMaterial;
    MaterialHandle sparkMaterial;
    std::array<MaterialHandle, ThemeCount> themeSmokeMaterials;
    std::array<MaterialHandle, ThemeCount> themeSparkMaterials;
    engine::Texture2DHandle smokeTexture;
    engine::Texture2DHandle sparkTexture;
    MaterialHandle spreadRibbonMaterial;
};

Cache& C() {
    static Cache cache;
    return cache;
}

template <typename T, typename Make>
const T& Once(T& slot, Make make) {
    // A make that returns null leaves the slot empty, so the next call tries again. It may call
    // other getters, as the smoke material does for its texture, because they fill different
    // slots.
    if (!slot) slot = make();
    return slot;
}

// By name, else from its shader asset; none when neither exists.
std::shared_ptr<const engine::Shader> GameShader(std::string_view name, std::string_view asset) {
    if (auto shader = engine::Shader::Find(name)) return shader;
    return ResourceManager::GetShared<engine::Shader>(std::string(asset));
}

MaterialHandle RuntimeMaterial(std::shared_ptr<const engine::Shader> shader, std::string name) {
    auto material = std::make_shared<engine::Material>(std::move(shader), std::move(name));
    material->hideFlags = engine::HideFlags::HideAndDontSave;
    return material;
}

MaterialHandle FromAsset(std::string_view path, bool additive) {
    const Asset<engine::Material> source = ResourceManager::GetShared<engine::Material>(std::string(path));
    // Gives null when there is no asset, which the callers take as the sign to use their fallback.
    return ProjectileVfxMaterials::CreateRuntimeParticleMaterial(source.get(), additive);
}

// The asset at the path made a runtime particle material, else a particle material over the image.
MaterialHandle Particles(std::string_view path, bool additive, const engine::Texture2DHandle& image,
                         const char* name) {
    if (MaterialHandle material = FromAsset(path, additive)) return material;
    MaterialHandle material = RuntimeMaterial(ProjectileVfxMaterials::FindParticleShader(additive), name);
    ProjectileVfxMaterials::ConfigureParticleMaterial(*material, image, additive);
    return material;
}

// Default takes the generic material; any other theme its own asset once, the generic one when missing.
const MaterialHandle& ThemeMaterial(std::array<MaterialHandle, ThemeCount>& slots, ProjectileVfxTheme theme,
                                    const char* suffix, bool additive, const MaterialHandle& generic) {
    // Theme number 5 with the smoke suffix looks for WeaponMaterialPath followed by Missile_Smoke.
    // When that is missing, the generic handle goes into the slot, so the lookup is not repeated.
    // The generic handle is returned by reference and must outlive the call; both callers pass a
    // cache slot.
    const auto index = static_cast<std::size_t>(theme);
    if (theme == ProjectileVfxTheme::Default || index >= ThemeCount) return generic;
    return Once(slots[index], [&] {
        const std::string path =
            std::string(ProjectileVfxMaterials::WeaponMaterialPath) + std::string(ThemeNames[index]) + suffix;
        MaterialHandle material = FromAsset(path, additive);
        return material ? material : generic;
    });
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &ProjectileVfxMaterials::ResetStatics);

const MaterialHandle& ProjectileVfxMaterials::SpriteMaterial() {
    return Once(C().spriteMaterial, [] {
        auto shader = GameShader(ProjectileVfxShaders::WeaponSprite, ProjectileVfxShaders::WeaponSpriteAsset);
        if (!shader) shader = engine::Shader::Find(engine::PlatformShaders::DefaultSprite);
        MaterialHandle material = RuntimeMaterial(shader, "QB_ProjectileSprite");
        // The platform's default sprite shader may stand in for the game's own, so the property is
        // tested first.
        if (material->HasProperty("_GlowIntensity")) material->SetFloat("_GlowIntensity", 1);
        return material;
    });
}

// Does not go through Once, because the sprite material returned without a ribbon shader must not
// fill the slot: a later call can then still find the shader.
MaterialHandle ProjectileVfxMaterials::SpreadTrailMaterial() {
    if (C().spreadRibbonMaterial) return C().spreadRibbonMaterial;
    auto shader = GameShader(ProjectileVfxShaders::ProjectileRibbon, ProjectileVfxShaders::ProjectileRibbonAsset);
    if (!shader) return SpriteMaterial();
    return C().spreadRibbonMaterial = RuntimeMaterial(shader, "QB_SpreadRibbon");
}

const MaterialHandle& ProjectileVfxMaterials::SmokeMaterial() {
    return Once(C().smokeMaterial, [] { return Particles(SmokeMaterialPath, false, SmokeTexture(), "QB_Smoke"); });
}

const MaterialHandle& ProjectileVfxMaterials::SparkMaterial() {
    return Once(C().sparkMaterial, [] { return Particles(SparkMaterialPath, true, SparkTexture(), "QB_Spark"); });
}

const MaterialHandle& ProjectileVfxMaterials::ThemeSmokeMaterial(ProjectileVfxTheme theme) {
    return ThemeMaterial(C().themeSmokeMaterials, theme, "_Smoke", false, SmokeMaterial());
}

const MaterialHandle& ProjectileVfxMaterials::ThemeSparkMaterial(ProjectileVfxTheme theme) {
    return ThemeMaterial(C().themeSparkMaterials, theme, "_Spark", true, SparkMaterial());
}

const engine::SpriteHandle& ProjectileVfxMaterials::Disc() {
    return Once(C().disc, [] { return ProjectileVfxImages::WholeSprite(ProjectileVfxImages::DrawDisc()); });
}

const engine::SpriteHandle& ProjectileVfxMaterials::BeamLine() {
    return Once(C().beamLine, [] { return ProjectileVfxImages::WholeSprite(ProjectileVfxImages::DrawBeamLine()); });
}

const engine::Texture2DHandle& ProjectileVfxMaterials::SmokeTexture() {
    return Once(C().smokeTexture, ProjectileVfxImages::DrawSmoke);
}

const engine::Texture2DHandle& ProjectileVfxMaterials::SparkTexture() {
    return Once(C().sparkTexture, ProjectileVfxImages::DrawSpark);
}

// Leaves the source untouched. The new material takes over only its name and main texture, plus
// its shader if that is already ParticleUnlit; the tint becomes white and the blending follows the
// additive flag. Without a particle shader the result is a plain copy with the source's own
// settings.
MaterialHandle ProjectileVfxMaterials::CreateRuntimeParticleMaterial(const engine::Material* source, bool additive) {
    if (!source) return nullptr;
    const std::shared_ptr<const engine::Shader>& own = source->GetShader();
    auto shader = own && own->Name() == ProjectileVfxShaders::ParticleUnlit ? own : FindParticleShader(additive);
    if (!shader) return std::make_shared<engine::Material>(*source);
    MaterialHandle material = RuntimeMaterial(std::move(shader), source->Name());
    ConfigureParticleMaterial(*material, MainTextureOf(source), additive);
    return material;
}

// The additive flag matters only for the last candidate. With the first three the blending comes
// from the properties that ConfigureParticleMaterial sets.
std::shared_ptr<const engine::Shader> ProjectileVfxMaterials::FindParticleShader(bool additive) {
    for (const std::string_view name :
         {ProjectileVfxShaders::ParticleUnlit, engine::PlatformShaders::PipelineParticlesUnlit,
          engine::PlatformShaders::StandardParticlesUnlit,
          additive ? engine::PlatformShaders::LegacyParticlesAdditive
                   : engine::PlatformShaders::LegacyParticlesAlphaBlended})
        if (auto shader = engine::Shader::Find(name)) return shader;
    return nullptr;
}

engine::TextureHandle ProjectileVfxMaterials::MainTextureOf(const engine::Material* material) {
    if (!material) return nullptr;
    // A shader can have the property with no texture assigned, in which case the main texture is
    // used.
    if (material->HasProperty("_BaseMap"))
        if (engine::TextureHandle baseMap = material->GetTexture("_BaseMap")) return baseMap;
    return material->MainTexture();
}

void ProjectileVfxMaterials::ConfigureParticleMaterial(engine::Material& material,
                                                       const engine::TextureHandle& texture, bool additive) {
    // The shader may be one of several with different properties, so those it lacks are skipped.
    const auto setFloat = [&](std::string_view property, float value) {
        if (material.HasProperty(property)) material.SetFloat(property, value);
    };
    for (const std::string_view property : {engine::Material::kMainTextureProperty, std::string_view("_BaseMap")})
        if (material.HasProperty(property)) material.SetTexture(property, texture);
    for (const std::string_view property : {"_BaseColor", "_Color"})
        if (material.HasProperty(property)) material.SetColor(property, engine::Color::White());
    // White at alpha 0.25 over a background of 0.6 gives 0.25 + 0.6 = 0.85 when additive, and 0.25
    // + 0.6 * 0.75 = 0.7 when blended.
    const float destination = additive ? 1.0f : 10.0f;  // one, or one minus source alpha
    setFloat("_Surface", 1);
    setFloat("_Blend", additive ? 2.0f : 0.0f);
    setFloat("_Cull", 0);
    // With depth writing off, overlapping transparent particles do not cut each other out.
    setFloat("_ZWrite", 0);
    setFloat("_AlphaClip", 0);
    setFloat("_SrcBlend", 5);  // source alpha
    setFloat("_DstBlend", destination);
    setFloat("_SrcBlendAlpha", 1);
    setFloat("_DstBlendAlpha", destination);
    material.renderQueue = 3000;
    // The keywords select the shader variant, which setting the floats alone does not do.
    material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    material.DisableKeyword("_ALPHATEST_ON");
}

// Drops only the cache's share; a resource still held elsewhere lives on until its last handle
// goes.
void ProjectileVfxMaterials::ResetStatics() { C() = {}; }

}  // namespace quorbit
