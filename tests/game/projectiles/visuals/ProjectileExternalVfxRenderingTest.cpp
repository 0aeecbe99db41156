/*
 * Checks how an effect instance is recoloured, sorted and scaled for a weapon grade, and how its
 * renderers are switched on and off as a group. Effect::Make builds the same small tree for each
 * test and keeps raw pointers to its parts, so a test can read them after the helpers have run on
 * the root. ApplyRendering captures the authored look on its first call for a root and computes
 * later looks from that capture, until Forget drops it. Several tests therefore apply more than
 * once or alter a part between calls, to tell the captured values from the current ones.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneGraph.h"
#include "game/projectiles/ProjectileAssetTest.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;
using engine::Color;
using engine::GameObject;

// A small effect instance: a particle core, an inactive glow with colour over lifetime and particle trails,
// two trails, and a pierce continuation.
struct Effect {
    // The pointers do not own anything. Once a part is destroyed its pointer must not be read
    // again, which matters in the test that destroys the trail and the glow.
    GameObject* root;
    engine::ParticleSystem* core;
    engine::ParticleSystemRenderer* coreRenderer;
    engine::ParticleSystem* glow;
    engine::TrailRenderer* trail;
    engine::TrailRenderer* flash;
    engine::SpriteRenderer* continuation;
    engine::SpriteRenderer* straySparks;

    static Effect Make(const std::shared_ptr<engine::Material>& material) {
        Effect e{};
        e.root = &GameObject::Create("pref_Test");
        GameObject& core = GameObject::Create("Core", e.root);
        e.core = &core.AddComponent<engine::ParticleSystem>();
        // Two different colours with different alphas make the gradient use both of its ends, so a
        // remap that handled just one of them would show.
        e.core->main.startColor = engine::MinMaxGradient::TwoColors({0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f});
        e.coreRenderer = &core.AddComponent<engine::ParticleSystemRenderer>();
        // The empty second slot checks that a missing material is tolerated and that the list
        // keeps its length of two.
        e.coreRenderer->sharedMaterials = {material, nullptr};
        // Switched off here so that a later Enabled() proves the helper turned the renderer on.
        e.coreRenderer->SetEnabled(false);
        GameObject& glow = GameObject::Create("Glow", e.root);
        glow.SetActive(false);
        e.glow = &glow.AddComponent<engine::ParticleSystem>();
        e.glow->colorOverLifetime.enabled = true;
        e.glow->colorOverLifetime.color =
            engine::MinMaxGradient::FromGradient({{{Color::White(), 0}, {{0.5f, 0.5f, 0.5f, 1}, 1}}, {{1, 0}, {0, 1}}});
        e.glow->trails.enabled = true;
        e.glow->trails.lifetime = engine::MinMaxCurve::Constant(0.5f);
        e.trail = &GameObject::Create("Trail", e.root).AddComponent<engine::TrailRenderer>();
        e.trail->time = 0.4f;
        e.trail->colorGradient = {{{Color::White(), 0}, {{0.2f, 0.2f, 0.2f, 1}, 1}}, {}};
        e.trail->SetSharedMaterial(material);
        e.flash = &GameObject::Create("Flash", e.root).AddComponent<engine::TrailRenderer>();
        // A trail time of zero cannot be lengthened by a multiplier; ApplyRendering raises it to
        // 0.01.
        e.flash->time = 0;
        GameObject& energyTrails = GameObject::Create("EnergyTrails02", e.root);
        // Group puts one level between Sparks and EnergyTrails02, so the pierce continuation is
        // recognised by walking up the ancestors and not by looking at the direct parent. The
        // stray Sparks below has the same name but hangs from the root.
        e.continuation = &GameObject::Create("Sparks", &GameObject::Create("Group", &energyTrails))
                              .AddComponent<engine::SpriteRenderer>();
        e.straySparks = &GameObject::Create("Sparks", e.root).AddComponent<engine::SpriteRenderer>();
        return e;
    }
};

class ProjectileExternalVfxRenderingTest : public testing_projectiles::ProjectileAssetTest {
protected:
    void SetUp() override {
        ProjectileAssetTest::SetUp();
        material_ = std::make_shared<engine::Material>(engine::Shader::Register("Test/Unlit", {"_Color"}), "Plasma");
        material_->SetColor("_Color", {1, 0.5f, 0.25f, 1});
    }

    // A trail length of 0 means that no multiplier is configured, so the authored times are kept.
    static ProjectileConfig Config(WeaponGrade grade, float trailLength = 0) {
        ProjectileConfig config;
        config.WeaponGrade = grade;
        config.SortingOrder = 60;
        config.ExternalTrailLengthMultiplier = trailLength;
        return config;
    }

    std::shared_ptr<engine::Material> material_;
};

// Applying a grade must not build on the previous one. The trail is authored at 0.4, so a
// multiplier of 3 followed by 2 has to give 0.4 × 2 = 0.8; working from the current value would
// give 2.4.
TEST_F(ProjectileExternalVfxRenderingTest, GradeAThenBLooksAsBAlone) {
    const Effect twice = Effect::Make(material_);
    const Effect once = Effect::Make(material_);
    Utility::ApplyRendering(twice.root, Config(WeaponGrade::A, 3));
    Utility::ApplyRendering(twice.root, Config(WeaponGrade::ZZ, 2));
    Utility::ApplyRendering(once.root, Config(WeaponGrade::ZZ, 2));

    EXPECT_EQ(twice.coreRenderer->sharedMaterials, once.coreRenderer->sharedMaterials) << "the same shared copies";
    EXPECT_EQ(twice.trail->sharedMaterials, once.trail->sharedMaterials);
    EXPECT_EQ(twice.core->main.startColor, once.core->main.startColor);
    EXPECT_EQ(twice.glow->colorOverLifetime.color, once.glow->colorOverLifetime.color);
    EXPECT_EQ(twice.trail->colorGradient, once.trail->colorGradient);
    EXPECT_FLOAT_EQ(twice.trail->time, once.trail->time);
    EXPECT_EQ(twice.glow->trails.lifetime, once.glow->trails.lifetime);
    // Guards the comparisons above: two instances that were never recoloured would also be equal.
    EXPECT_NE(twice.core->main.startColor, engine::MinMaxGradient::TwoColors({0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f}));
}

// The first call takes the capture, and the later calls change the configuration on the same
// instance to show which values are derived from it.
TEST_F(ProjectileExternalVfxRenderingTest, RenderingRecoloursSortsAndScalesTheCapturedLook) {
    const Effect e = Effect::Make(material_);
    Utility::ApplyRendering(e.root, Config(WeaponGrade::S));
    const WeaponVfxGradePaletteEntry palette = Utility::Palette(WeaponGrade::S);

    EXPECT_TRUE(e.coreRenderer->Enabled());
    EXPECT_EQ(e.coreRenderer->sortingLayerName, "VFX") << "the layer when the configuration names none";
    EXPECT_EQ(e.straySparks->sortingOrder, 60);
    ASSERT_EQ(e.coreRenderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(e.coreRenderer->sharedMaterials[0],
              Utility::GradeMaterial(material_, WeaponGrade::S, Utility::VfxColorRole::Energy));
    EXPECT_EQ(e.trail->SharedMaterial(), Utility::GradeTrailMaterial(material_, WeaponGrade::S)) << "role by name";
    EXPECT_EQ(e.core->main.startColor,
              Utility::Remap(engine::MinMaxGradient::TwoColors({0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f}),
                             Utility::VfxColorRole::Energy, palette));
    EXPECT_EQ(e.trail->colorGradient.ColorKeys()[1].color,
              Utility::Remap(Color{0.2f, 0.2f, 0.2f, 1}, Utility::VfxColorRole::Glow, palette, 1));
    EXPECT_FLOAT_EQ(e.trail->time, 0.4f) << "no multiplier: the authored length";
    EXPECT_FLOAT_EQ(e.flash->time, 0.01f);

    // Both modules were on when the instance was captured. Turning them off afterwards shows that
    // the next call restores the captured switch and does not merely leave it alone.
    e.glow->colorOverLifetime.enabled = false;
    e.glow->trails.enabled = false;
    // A multiplier of 0.5 halves both kinds of trail from their authored lengths: 0.4 becomes 0.2
    // for the trail renderer and 0.5 becomes 0.25 for the particle trails.
    ProjectileConfig over = Config(WeaponGrade::S, 0.5f);
    over.SortingLayerName = "OverVFX";
    Utility::ApplyRendering(e.root, over);
    EXPECT_EQ(e.trail->sortingLayerName, "OverVFX");
    EXPECT_TRUE(e.glow->colorOverLifetime.enabled) << "switched back to the captured state";
    EXPECT_TRUE(e.glow->trails.enabled);
    EXPECT_FLOAT_EQ(e.trail->time, 0.2f);
    EXPECT_EQ(e.glow->trails.lifetime, engine::MinMaxCurve::Constant(0.25f));
    Utility::ApplyRendering(e.root, Config(WeaponGrade::S, -1));
    EXPECT_FLOAT_EQ(e.trail->time, 0.4f) << "a multiplier below 0 counts as 1";
}

// A material assigned after the capture is overwritten by the graded version of the captured one.
// Code that gives an instance a new authored look has to call Forget before the next
// ApplyRendering.
TEST_F(ProjectileExternalVfxRenderingTest, AForgottenInstanceIsCapturedAfreshAndDestroyedPartsAreSkipped) {
    const Effect e = Effect::Make(material_);
    Utility::ApplyRendering(e.root, Config(WeaponGrade::A));
    // A separate material object, so the graded results reveal which of the two sources was used.
    const auto other = std::make_shared<engine::Material>(*material_);
    e.trail->SetSharedMaterial(other);
    Utility::ApplyRendering(e.root, Config(WeaponGrade::A));
    EXPECT_EQ(e.trail->SharedMaterial(), Utility::GradeTrailMaterial(material_, WeaponGrade::A)) << "from the capture";

    Utility::Forget(e.root);
    // Assigned again because the second ApplyRendering replaced it with a graded material; the
    // fresh capture takes whatever the trail holds at the next call.
    e.trail->SetSharedMaterial(other);
    Utility::ApplyRendering(e.root, Config(WeaponGrade::A));
    EXPECT_EQ(e.trail->SharedMaterial(), Utility::GradeTrailMaterial(other, WeaponGrade::A));

    const Effect damaged = Effect::Make(material_);
    Utility::ApplyRendering(damaged.root, Config(WeaponGrade::A));
    // Both parts are already in the capture when they are destroyed, so the next ApplyRendering
    // meets entries whose objects are gone. A frame passes first, and afterwards just the
    // surviving core is read.
    engine::SceneGraph::Destroy(&damaged.trail->GetGameObject());
    engine::SceneGraph::Destroy(&damaged.glow->GetGameObject());
    Frame();
    Utility::ApplyRendering(damaged.root, Config(WeaponGrade::B));
    EXPECT_EQ(damaged.coreRenderer->SharedMaterial(), Utility::GradeProjectileMaterial(material_, WeaponGrade::B));
    Utility::ApplyRendering(nullptr, Config(WeaponGrade::B));
    Utility::Forget(nullptr);
}

// DisableProjectileBodies spares renderers below the pierce continuation, while DisableRenderers
// switches off the continuation as well. EnableRenderers in between brings the whole instance
// back, including the core that Make left disabled.
TEST_F(ProjectileExternalVfxRenderingTest, OnlyThePierceContinuationOutlivesTheBodies) {
    const Effect e = Effect::Make(material_);
    Utility::DisableProjectileBodies(e.root);
    EXPECT_TRUE(e.continuation->Enabled());
    EXPECT_FALSE(e.straySparks->Enabled()) << "named Sparks, but not below EnergyTrails02";
    EXPECT_FALSE(e.trail->Enabled());

    Utility::EnableRenderers(e.root);
    EXPECT_TRUE(e.coreRenderer->Enabled()) << "inactive parts included";
    EXPECT_TRUE(e.straySparks->Enabled());
    Utility::DisableRenderers(e.root);
    EXPECT_FALSE(e.continuation->Enabled());
    Utility::DisableRenderers(nullptr);

    EXPECT_TRUE(Utility::HasAncestorNamed(*e.root, "pref_Test")) << "the node itself counts";
    // The continuation does have an ancestor with this name in different case, so the comparison
    // is case-sensitive.
    EXPECT_FALSE(Utility::HasAncestorNamed(e.continuation->GetGameObject(), "energytrails02")) << "exact names";
}

}  // namespace
}  // namespace quorbit
