/*
 * Checks how effect materials and trail gradients are copied and recoloured for a weapon grade,
 * and when such a copy is shared. Source makes a fresh material with known properties, and
 * WritePalette swaps the stored palette so that a test can work with known colours or change them
 * midway. The grading calls share cached copies, so which call comes first matters: a later
 * request for the same source, grade, role and palette gets the copy that already exists. Sources
 * must stay unchanged throughout.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/resources/ResourceManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/ProjectileAssetTest.h"
#include "presentation/ThemeDatabase.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;
using engine::Color;
using engine::Material;
using Utility::VfxColorRole;

class ProjectileExternalVfxMaterialsTest : public testing_projectiles::ProjectileAssetTest {
protected:
    // Each call gives a new object even for the same name, which the cache test uses to tell
    // identity from name. _Cull starts at 2 so that a change to 0 is visible in the copy.
    static std::shared_ptr<Material> Source(const char* name = "Plasma_Glow") {
        auto material = std::make_shared<Material>(
            engine::Shader::Register("Test/Particle", {"_Color", "_TintColor", "_Cull", "_CullMode"}), name);
        material->SetColor("_Color", {1, 0.5f, 0, 1});
        material->SetFloat("_Cull", 2);
        return material;
    }

    // Grade A's palette: energy red, core white, emission 1.
    void WritePalette(Color energy) const {
        assets_.Set("Config/WeaponVfxTuning",
                    nlohmann::json{{"_gradePalettes",
                                    {{{"Grade", static_cast<int>(WeaponGrade::A)},
                                      {"Core", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}},
                                      {"Energy", {{"r", energy.r}, {"g", energy.g}, {"b", energy.b}, {"a", 1}}},
                                      {"Glow", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                                      {"Accent", {{"r", 0}, {"g", 0}, {"b", 1}, {"a", 1}}},
                                      {"Emission", 1}}}}}
                        .dump());
        // The cached resources are dropped before the reload, so that the reload reads the palette
        // just written and not the earlier one.
        ResourceManager::ResetSharedCache();
        ThemeDatabase::Reload();
    }
};

TEST_F(ProjectileExternalVfxMaterialsTest, TheBrightestColourOfAMaterialIsPulledFurthestTowardCore) {
    WritePalette({1, 0, 0, 1});
    const WeaponVfxGradePaletteEntry palette = Utility::Palette(WeaponGrade::A);
    auto source = Source();

    // The remap reads from the source and writes to a separate target, so the target starts as a
    // copy.
    Material single = *source;
    Utility::RemapMaterialColors(single, *source, VfxColorRole::Energy, palette);
    EXPECT_NEAR(single.GetColor("_Color").g, 0.35f * 0.78f, 1e-5f) << "one bright colour: heat 0.35";

    // Its largest channel is 0.5 against 1 for _Color, so the two span the range and get heat 0
    // and 1. _Undeclared and _Black are missing from the shader's list and must not stretch that
    // range: with _Black as the lower end, _TintColor would no longer be at heat 0.
    source->SetColor("_TintColor", {0.5f, 0.25f, 0, 0.4f});
    source->SetColor("_Undeclared", {1, 1, 1, 1});
    source->SetColor("_Black", {0, 0, 0, 1});
    Material two = *source;
    Utility::RemapMaterialColors(two, *source, VfxColorRole::Energy, palette);
    EXPECT_NEAR(two.GetColor("_Color").g, 0.78f, 1e-5f) << "brightest: heat 1";
    EXPECT_EQ(two.GetColor("_TintColor"), (Color{1, 0, 0, 0.4f})) << "dimmest: heat 0";
    EXPECT_EQ(two.GetColor("_Undeclared"), Color::White()) << "the shader does not have it";

    // Without a shader there is no list of declared properties to go by, so the colours stay as
    // they are.
    Material noShader(nullptr, "Bare");
    noShader.SetColor("_Color", {0.2f, 0.2f, 0.2f, 1});
    Material untouched = noShader;
    Utility::RemapMaterialColors(untouched, noShader, VfxColorRole::Energy, palette);
    EXPECT_EQ(untouched.GetColor("_Color"), noShader.GetColor("_Color"));
}

TEST_F(ProjectileExternalVfxMaterialsTest, AGradedCopyIsNamedHiddenDoubleSidedAndInstanced) {
    const auto source = Source();
    const auto graded = Utility::GradeMaterial(source, WeaponGrade::SS, VfxColorRole::Glow);
    ASSERT_TRUE(graded);
    EXPECT_NE(graded, source);
    // The name is built from the source name, a fixed middle part, the grade and the role.
    EXPECT_EQ(graded->Name(), "Plasma_Glow_Quorbit_SS_Glow");
    EXPECT_EQ(graded->hideFlags, engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(graded->enableInstancing);
    EXPECT_EQ(graded->GetFloat("_Cull"), 0);
    EXPECT_EQ(graded->GetFloat("_CullMode"), 0);
    EXPECT_FALSE(graded->Colors().contains("_CullMode"));
    EXPECT_EQ(source->GetFloat("_Cull"), 2) << "the source is left as authored";
    EXPECT_EQ(source->GetColor("_Color"), (Color{1, 0.5f, 0, 1}));

    // A grade outside the enum is written as its number, and a null source gives a null result
    // instead of a copy.
    EXPECT_EQ(Utility::GradeMaterial(source, static_cast<WeaponGrade>(40), VfxColorRole::Core)->Name(),
              "Plasma_Glow_Quorbit_40_Core");
    EXPECT_FALSE(Utility::GradeMaterial(nullptr, WeaponGrade::A, VfxColorRole::Core));

    struct Case {
        const char* what;
        // A function pointer, so each case's material is made when the loop reaches it.
        std::shared_ptr<Material> (*make)();
        bool instanced;
    };
    // Instancing is refused without a shader and for shader names that begin with "Shader
    // Graphs/". The last row has the same words further along in the name and is still instanced,
    // so the test is on the start of the name.
    const Case cases[] = {
        {"no shader", [] { return std::make_shared<Material>(nullptr, "Bare"); }, false},
        {"shader graph", [] { return std::make_shared<Material>(engine::Shader::Register("Shader Graphs/Glow", {}), "G"); },
         false},
        {"named like a graph only later", [] { return std::make_shared<Material>(engine::Shader::Register("My Shader Graphs/Glow", {}), "G"); },
         true},
    };
    for (const Case& c : cases) {
        const auto copy = Utility::GradeMaterial(c.make(), WeaponGrade::A, VfxColorRole::Energy);
        EXPECT_EQ(copy->enableInstancing, c.instanced) << c.what;
    }
    EXPECT_FALSE(Utility::SupportsGpuInstancing(nullptr));
}

TEST_F(ProjectileExternalVfxMaterialsTest, OneCopyPerSourceGradeRoleAndPaletteWhoeverAsks) {
    auto source = Source("Plasma_Energy");
    // Starts off so that a copy made by ApplyGradeMaterials, which leaves the flag alone, can be
    // told from one made by GradeProjectileMaterial, which turns it on.
    source->enableInstancing = false;
    engine::GameObject& object = engine::GameObject::Create("Body");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();

    const WeaponVfxGradePaletteEntry palette = Utility::Palette(WeaponGrade::A);
    Utility::ApplyGradeMaterials(renderer, {source, nullptr}, WeaponGrade::A, palette);
    ASSERT_EQ(renderer.sharedMaterials.size(), 2u);
    EXPECT_FALSE(renderer.sharedMaterials[1]) << "an empty slot stays empty";
    const auto first = renderer.sharedMaterials[0];
    EXPECT_FALSE(first->enableInstancing) << "made by ApplyGradeMaterials: instancing as copied";
    // The direct call finds the copy made through the renderer. It therefore also gets that copy's
    // instancing flag: whoever asks first decides it.
    EXPECT_EQ(Utility::GradeProjectileMaterial(source, WeaponGrade::A), first);
    EXPECT_NE(Utility::GradeCoreMaterial(source, WeaponGrade::A), first);
    EXPECT_NE(Utility::GradeProjectileMaterial(source, WeaponGrade::B), first);
    EXPECT_NE(Utility::GradeProjectileMaterial(Source("Plasma_Energy"), WeaponGrade::A), first) << "by object, not name";

    // Source, grade and role stay the same here, so a new copy can come from the changed palette
    // alone.
    WritePalette({0, 0, 1, 1});
    const auto repainted = Utility::GradeProjectileMaterial(source, WeaponGrade::A);
    EXPECT_NE(repainted, first) << "a changed palette for the grade";
    EXPECT_TRUE(repainted->enableInstancing);

    // Emptied first, so that a slot added for an empty source list would be noticed.
    renderer.sharedMaterials.clear();
    Utility::ApplyGradeMaterials(renderer, {}, WeaponGrade::A, palette);
    EXPECT_TRUE(renderer.sharedMaterials.empty());
}

TEST_F(ProjectileExternalVfxMaterialsTest, TrailGradientsAreGradedOncePerSourceAndGrade) {
    const auto source = std::make_shared<const engine::Gradient>(
        std::vector<engine::GradientColorKey>{{Color::White(), 0}, {Color::White(), 1}},
        std::vector<engine::GradientAlphaKey>{{1, 0}, {0, 1}});
    const auto graded = Utility::GradeTrailGradient(source, WeaponGrade::S);
    ASSERT_TRUE(graded);
    // Trails are graded in the glow role, with the heat rising from the first key to the last.
    EXPECT_EQ(*graded, Utility::Remap(*source, VfxColorRole::Glow, Utility::Palette(WeaponGrade::S)));
    EXPECT_EQ(Utility::GradeTrailGradient(source, WeaponGrade::S), graded);
    EXPECT_NE(Utility::GradeTrailGradient(source, WeaponGrade::SSS), graded);
    // An equal gradient in another object gets its own copy: the cache goes by the source object
    // and not by its keys.
    EXPECT_NE(Utility::GradeTrailGradient(std::make_shared<const engine::Gradient>(*source), WeaponGrade::S), graded);
    EXPECT_FALSE(Utility::GradeTrailGradient(nullptr, WeaponGrade::S));
}

}  // namespace
}  // namespace quorbit
