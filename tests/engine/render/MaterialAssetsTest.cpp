/*
 * Writes material and shader records as JSON into a test asset folder, loads them through
 * MaterialAssets and checks the objects that come back. Loaded results are cached by path, misses
 * included, so a test must write a record before the first load of its path. Shaders are also kept
 * in a registry by name, which loading both consults and fills. The last test needs no folder and
 * checks how a Material copies.
 */
#include "engine/render/MaterialAssets.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class MaterialAssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first; the folder is then put to use and gets the shader that most
        // materials below refer to.
        EngineTest::SetUp();
        assets_.Use();
        assets_.Set("Shaders/VFX/QB_ParticleUnlit", R"({"name": "Quorbit/VFX/ParticleUnlit",
            "properties": ["_Color", "_TintColor", "_MainTex", "_Cull"]})",
                    ".json");
    }

    testing_support::AssetFolder assets_;
};

TEST_F(MaterialAssetsTest, LoadsEveryStoredSettingOfAMaterial) {
    // The record mixes both colour forms, a list and an object, and holds one float of the wrong
    // type, so a single bad entry must not spoil the rest.
    assets_.Set("Materials/VFX/Plasma_Glow", R"({"shader": "Shaders/VFX/QB_ParticleUnlit",
        "colors": {"_Color": [1, 0.5, 0.25, 0.8], "_TintColor": {"r": 0.2, "g": 0.4, "b": 0.6}},
        "floats": {"_Cull": 2, "_Bad": "x"}, "textures": {"_MainTex": "Textures/VFX/Glow"},
        "keywords": ["_ALPHABLEND_ON"], "renderQueue": 3000, "enableInstancing": true})",
                ".json");

    const auto material = MaterialAssets::LoadMaterial("Materials/VFX/Plasma_Glow");
    ASSERT_TRUE(material);
    // The name is the last part of the path, not a field of the record.
    EXPECT_EQ(material->Name(), "Plasma_Glow");
    ASSERT_TRUE(material->GetShader());
    EXPECT_EQ(material->GetShader()->Name(), "Quorbit/VFX/ParticleUnlit");
    EXPECT_TRUE(material->HasProperty("_TintColor"));
    EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0.5f, 0.25f, 0.8f}));
    // The stored colour has no alpha, which then reads as 1.
    EXPECT_EQ(material->GetColor("_TintColor"), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(material->Colors().size(), 2u);
    EXPECT_EQ(material->GetFloat("_Cull"), 2);
    // The text value is not taken as a float, and the property reads as 0.
    EXPECT_EQ(material->GetFloat("_Bad"), 0);
    ASSERT_TRUE(material->MainTexture());
    EXPECT_EQ(material->MainTexture()->Path(), "Textures/VFX/Glow");
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(material->renderQueue, 3000);
    EXPECT_TRUE(material->enableInstancing);
}

TEST_F(MaterialAssetsTest, OnePathGivesOneSharedObjectAndItsShaderIsFoundByName) {
    assets_.Set("Materials/VFX/A", R"({"shader": "Shaders/VFX/QB_ParticleUnlit"})", ".json");
    assets_.Set("Materials/VFX/B", R"({"shader": "Shaders/VFX/QB_ParticleUnlit"})", ".json");

    const auto a = MaterialAssets::LoadMaterial("Materials/VFX/A");
    // Pointers are compared, so an equal but separate second material would fail. Code that
    // changes a loaded material therefore changes it for every holder.
    EXPECT_EQ(MaterialAssets::LoadMaterial("Materials/VFX/A"), a);
    EXPECT_EQ(MaterialAssets::LoadMaterial("Materials/VFX/B")->GetShader(), a->GetShader());
    // Loading a material also registers its shader, under the name in the shader's record and not
    // under its path.
    EXPECT_EQ(Shader::Find("Quorbit/VFX/ParticleUnlit"), a->GetShader());
    EXPECT_EQ(MaterialAssets::LoadTexture("Textures/X"), MaterialAssets::LoadTexture("Textures/X"));
}

TEST_F(MaterialAssetsTest, AShaderRegisteredInCodeWinsOverTheAssetOfThatName) {
    // The registration has to come before the load, which then finds the name taken and returns
    // the existing shader.
    const auto registered = Shader::Register("Quorbit/VFX/ParticleUnlit", {"_Color"});
    EXPECT_EQ(MaterialAssets::LoadShader("Shaders/VFX/QB_ParticleUnlit"), registered);
}

TEST_F(MaterialAssetsTest, AShaderIsFoundByNameAmongTheRegisteredOnesThenAmongTheShaderAssets) {
    // The broken record sorts before the one wanted, so the search must pass over it and go on.
    assets_.Set("Shaders/UI/Broken", "{", ".json");
    assets_.Set("Shaders/UI/Shine", R"({"name": "Quorbit/UI/Shine", "properties": ["_ShineOffset"]})", ".json");
    assets_.Set("Shaders/UI/ShineCopy", R"({"name": "Quorbit/UI/Shine", "properties": []})", ".json");
    const auto registered = Shader::Register("Quorbit/UI/Registered", {});

    EXPECT_EQ(MaterialAssets::FindShader("Quorbit/UI/Registered"), registered);
    const auto shine = MaterialAssets::FindShader("Quorbit/UI/Shine");
    ASSERT_TRUE(shine);
    EXPECT_TRUE(shine->HasProperty("_ShineOffset"));  // the first asset in path order
    // A shader found among the assets is registered on the way, so the plain registry lookup now
    // knows it too.
    EXPECT_EQ(Shader::Find("Quorbit/UI/Shine"), shine);
    EXPECT_EQ(MaterialAssets::FindShader("Quorbit/UI/Missing"), nullptr);
}

TEST_F(MaterialAssetsTest, MissesAreRememberedAndBrokenFilesLogged) {
    LogCapture log;
    EXPECT_FALSE(MaterialAssets::LoadMaterial("Materials/VFX/Missing"));
    // The file exists from here on, but the earlier miss is already cached for this path.
    assets_.Set("Materials/VFX/Missing", R"({})", ".json");
    EXPECT_FALSE(MaterialAssets::LoadMaterial("Materials/VFX/Missing"));  // the first answer stays

    assets_.Set("Materials/VFX/Broken", "{", ".json");
    EXPECT_FALSE(MaterialAssets::LoadMaterial("Materials/VFX/Broken"));
    EXPECT_TRUE(log.Contains("'Materials/VFX/Broken'"));

    assets_.Set("Materials/VFX/NoShader", R"({"shader": "Shaders/None", "colors": {"_Color": [1, 0, 0, 1]}})", ".json");
    // A missing shader is logged but doesn't fail the material, which still keeps its colours.
    const auto noShader = MaterialAssets::LoadMaterial("Materials/VFX/NoShader");
    ASSERT_TRUE(noShader);
    EXPECT_FALSE(noShader->GetShader());
    EXPECT_EQ(noShader->GetColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("'Shaders/None'"));
}

TEST(Material, CopiesCarryTexturesKeywordsAndFlagsApart) {
    Material material(nullptr, "M");
    material.SetMainTexture(std::make_shared<const Texture>("Smoke"));
    material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    material.renderQueue = 3000;
    // Textures, keywords and flags are all changed on the copy after this point, so state shared
    // with the original would show up there.
    Material copy = material;
    copy.SetMainTexture(nullptr);
    copy.DisableKeyword("_SURFACE_TYPE_TRANSPARENT");
    // Disabling a keyword that was never enabled is allowed and changes nothing.
    copy.DisableKeyword("_NEVER_ON");
    copy.hideFlags = HideFlags::HideAndDontSave;

    EXPECT_EQ(material.MainTexture()->Name(), "Smoke");
    EXPECT_TRUE(material.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
    EXPECT_FALSE(copy.MainTexture());
    EXPECT_FALSE(copy.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
    EXPECT_EQ(copy.renderQueue, 3000);
    // HideAndDontSave is a combination of flags, so a test for one of its parts succeeds.
    EXPECT_TRUE(HasFlag(copy.hideFlags, HideFlags::DontUnloadUnusedAsset));
    EXPECT_FALSE(HasFlag(material.hideFlags, HideFlags::DontSave));
}

}  // namespace
}  // namespace engine
