#include "projectiles/visuals/ProjectileVfxMaterials.h"

#include "engine/core/Statics.h"
#include "engine/render/PlatformShaders.h"
#include "engine/ui/Shader.h"
#include "projectiles/visuals/ProjectileVfxImages.h"
#include "projectiles/visuals/ProjectileVfxShaders.h"

namespace quorbit {
namespace {

struct Cache {
    engine::SpriteHandle disc;
    engine::SpriteHandle beamLine;
    std::shared_ptr<engine::Material> spriteMaterial;
    engine::Texture2DHandle smokeTexture;
    engine::Texture2DHandle sparkTexture;
    std::shared_ptr<engine::Material> spreadRibbonMaterial;
};

Cache& C() {
    static Cache cache;
    return cache;
}

template <typename T, typename Make>
const T& Once(T& slot, Make make) {
    if (!slot) slot = make();
    return slot;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &ProjectileVfxMaterials::ResetStatics);

const std::shared_ptr<engine::Material>& ProjectileVfxMaterials::SpriteMaterial() {
    return Once(C().spriteMaterial, [] {
        auto shader = engine::Shader::Find(ProjectileVfxShaders::WeaponSprite);
        if (!shader) shader = engine::Shader::Find(engine::PlatformShaders::DefaultSprite);
        auto material = std::make_shared<engine::Material>(shader, "QB_ProjectileSprite");
        if (material->HasProperty("_GlowIntensity")) material->SetFloat("_GlowIntensity", 1);
        return material;
    });
}

std::shared_ptr<engine::Material> ProjectileVfxMaterials::SpreadTrailMaterial() {
    if (C().spreadRibbonMaterial) return C().spreadRibbonMaterial;
    auto shader = engine::Shader::Find(ProjectileVfxShaders::ProjectileRibbon);
    if (!shader) return SpriteMaterial();
    return C().spreadRibbonMaterial = std::make_shared<engine::Material>(shader, "QB_SpreadRibbon");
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

void ProjectileVfxMaterials::ResetStatics() { C() = {}; }

}  // namespace quorbit
