/*
 * Pins down which material each part of a projectile gets, and what it falls back to when a shader
 * or an asset is absent. Each test decides what exists by shipping files, writing assets or
 * registering shaders before it asks for a material, and that order matters because found
 * materials are kept. The tests run from the sprite and ribbon materials through the shared and
 * per-theme particle materials to the runtime copy made from an authored one.
 */
#include "projectiles/visuals/ProjectileVfxMaterials.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MaterialAssets.h"
#include "engine/render/PlatformShaders.h"
#include "engine/ui/Shader.h"
#include "game/presentation/PoolFixture.h"
#include "projectiles/visuals/ProjectileVfxShaders.h"

namespace quorbit {
namespace {

using Materials = ProjectileVfxMaterials;
using Theme = ProjectileVfxTheme;

// Registers the platform's shaders for every test, so the fallbacks have something to find; the
// game's own shaders exist only where a test adds them.
class ProjectileVfxMaterialsTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        engine::PlatformShaders::Register();
    }
    // A particle material asset of the game's particle shader, at the resource path.
    void ParticleMaterial(const std::string& path) const {
        Shipped("Shaders/VFX/QB_ParticleUnlit.json");
        // The asset names a shader and a main texture but no blend values, so a blend seen on the
        // loaded material was not read from here.
        Asset(path, R"({"shader": "Shaders/VFX/QB_ParticleUnlit", "textures": {"_MainTex": "Textures/Puff"}})");
    }
};

TEST_F(ProjectileVfxMaterialsTest, WithoutTheGameShaderSpritesDrawWithThePlatforms) {
    EXPECT_EQ(Materials::SpriteMaterial()->GetShader()->Name(), engine::PlatformShaders::DefaultSprite);
}

TEST_F(ProjectileVfxMaterialsTest, TheSpriteMaterialTakesTheGameShaderFromItsAsset) {
    // Has to come before the first request for the material, which looks for the shader.
    Shipped("Shaders/VFX/QB_WeaponSpriteVfx.json");
    const auto& material = Materials::SpriteMaterial();
    EXPECT_EQ(material->GetShader()->Name(), ProjectileVfxShaders::WeaponSprite);
    EXPECT_EQ(material->GetFloat("_GlowIntensity"), 1);
    EXPECT_EQ(material->hideFlags, engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(Materials::SpriteMaterial(), material);
}

TEST_F(ProjectileVfxMaterialsTest, TheRibbonMaterialIsLookedForAgainUntilItsShaderExists) {
    // With no ribbon shader registered the sprite material stands in. That answer must not be kept
    // as final, or the registration on the next line would have no effect.
    EXPECT_EQ(Materials::SpreadTrailMaterial(), Materials::SpriteMaterial());
    engine::Shader::Register(std::string(ProjectileVfxShaders::ProjectileRibbon), {"_MainTex"});
    // Held by value, so the last check compares a fresh request with this very material and shows
    // that a ribbon material, once found, is reused.
    const auto ribbon = Materials::SpreadTrailMaterial();
    EXPECT_EQ(ribbon->GetShader()->Name(), ProjectileVfxShaders::ProjectileRibbon);
    EXPECT_EQ(Materials::SpreadTrailMaterial(), ribbon);
}

TEST_F(ProjectileVfxMaterialsTest, MissingParticleAssetsFallBackToThePlatformShaderOverTheDrawnImages) {
    const auto& smoke = Materials::SmokeMaterial();
    const auto& spark = Materials::SparkMaterial();
    EXPECT_EQ(smoke->GetShader()->Name(), engine::PlatformShaders::PipelineParticlesUnlit);
    EXPECT_EQ(smoke->GetTexture("_BaseMap"), Materials::SmokeTexture());
    EXPECT_EQ(spark->GetTexture("_BaseMap"), Materials::SparkTexture());
    // Smoke and spark share the shader and differ in their destination blend, 10 against 1. The
    // theme and runtime materials further down show the same pair.
    EXPECT_EQ(smoke->GetFloat("_DstBlend"), 10);
    EXPECT_EQ(spark->GetFloat("_DstBlend"), 1);
    EXPECT_EQ(spark->GetFloat("_Blend"), 2);
    EXPECT_EQ(spark->renderQueue, 3000);
    EXPECT_TRUE(spark->IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
    // The theme materials fall back to these, and Default never asks for one of its own.
    for (const Theme theme : {Theme::Default, Theme::Pierce}) {
        // Pierce has a name of its own but no asset in this test, so it ends at the same shared
        // material as Default.
        EXPECT_EQ(Materials::ThemeSmokeMaterial(theme), smoke);
        EXPECT_EQ(Materials::ThemeSparkMaterial(theme), spark);
    }
}

TEST_F(ProjectileVfxMaterialsTest, AThemeLoadsItsOwnSmokeAndSparkOnceEach) {
    ParticleMaterial("Materials/VFX/Weapons/QB_VFX_Weapon_Chain_Smoke");
    ParticleMaterial("Materials/VFX/Weapons/QB_VFX_Weapon_Chain_Spark");
    // A decoy: the asset exists, yet the last check of this test still gets the shared smoke for
    // Default.
    ParticleMaterial("Materials/VFX/Weapons/QB_VFX_Weapon_Default_Smoke");

    const auto& smoke = Materials::ThemeSmokeMaterial(Theme::Chain);
    const auto& spark = Materials::ThemeSparkMaterial(Theme::Chain);
    EXPECT_EQ(smoke->Name(), "QB_VFX_Weapon_Chain_Smoke");
    EXPECT_EQ(spark->Name(), "QB_VFX_Weapon_Chain_Spark");
    EXPECT_EQ(spark->GetFloat("_DstBlend"), 1);
    EXPECT_EQ(Materials::ThemeSmokeMaterial(Theme::Chain), smoke);
    EXPECT_EQ(Materials::ThemeSparkMaterial(Theme::Chain), spark);
    EXPECT_EQ(Materials::ThemeSmokeMaterial(Theme::Default), Materials::SmokeMaterial());
}

TEST_F(ProjectileVfxMaterialsTest, ARuntimeCopyKeepsTheGameParticleShaderAndPrefersTheBaseMap) {
    // Registered before any copy is made, since the second half of the test expects the copy of a
    // sprite material to find this shader.
    const auto shader = engine::Shader::Register(std::string(ProjectileVfxShaders::ParticleUnlit),
                                                 {"_MainTex", "_BaseMap", "_BaseColor", "_DstBlend"});
    engine::Material source(shader, "Authored");
    // Two textures under different paths, so the checks can tell which of them the copy took.
    const engine::TextureHandle baseMap = engine::MaterialAssets::LoadTexture("Textures/Base");
    const engine::TextureHandle main = engine::MaterialAssets::LoadTexture("Textures/Main");
    source.SetTexture("_BaseMap", baseMap);
    source.SetMainTexture(main);

    const auto copy = Materials::CreateRuntimeParticleMaterial(&source, false);
    EXPECT_EQ(copy->GetShader(), shader);
    EXPECT_EQ(copy->GetTexture("_BaseMap"), baseMap);
    // The base map also replaces the main texture in the copy, although the source had a different
    // one there, so both slots show the same image.
    EXPECT_EQ(copy->MainTexture(), baseMap);
    EXPECT_EQ(copy->GetColor("_BaseColor"), engine::Color::White());
    // The flag passed was false, which gives the blend of smoke.
    EXPECT_EQ(copy->GetFloat("_DstBlend"), 10);

    // Another shader is replaced by the particle shader found; without a base map the main texture serves.
    engine::Material other(engine::Shader::Find(engine::PlatformShaders::DefaultSprite), "Sprite");
    other.SetMainTexture(main);
    const auto replaced = Materials::CreateRuntimeParticleMaterial(&other, true);
    EXPECT_EQ(replaced->GetShader(), shader);
    EXPECT_EQ(replaced->GetTexture("_BaseMap"), main);
    // Null in gives null out, even with a particle shader registered.
    EXPECT_EQ(Materials::CreateRuntimeParticleMaterial(nullptr, true), nullptr);
}

}  // namespace
}  // namespace quorbit
