/*
 * Tests how icons are found, cached, written as inline text tags and turned into sprite sets for
 * labels. Each test writes small sprite sheets into a temporary resource root and then asks
 * UIIconProvider for them. Two layers of caching are in play, the provider's own and the shared
 * resources of ResourceManager, and the tests empty the second to observe the first. Sets are
 * built from a found sprite plus a scale and an advance ratio, and their material takes its shader
 * from those registered beforehand.
 */
#include "ui/hud/UIIconProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/resources/ResourceManager.h"
#include "engine/render/PlatformShaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Shader.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace quorbit {
namespace {

class UIIconProviderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets.Path());
    }
    // A one-slice sheet at the resource path whose slice is named after the path.
    void Sheet(const std::string& path, const std::string& rect = "[0, 0, 8, 8]") const {
        const std::filesystem::path file = assets.Path() / (path + ".sprite");
        // An output stream does not create missing directories, so without this the sheet would
        // silently not be written.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"sprites": [{"name": ")" << path << R"(", "rect": )" << rect << "}]}";
    }

    testing_support::TempFolder assets;
};

TEST_F(UIIconProviderTest, IconsComeFromTheIconFolderThenTheSubjugationFolderThenTheBareName) {
    // A exists in two folders, B just in the second and C just at the root, so each lookup below
    // stops at a different step of the search.
    Sheet("Sprites/UI/Icon/A");
    Sheet("Sprites/UI/Contents/Subjugation/A");
    Sheet("Sprites/UI/Contents/Subjugation/B");
    Sheet("C");

    EXPECT_EQ(UIIconProvider::GetSprite("A")->name, "Sprites/UI/Icon/A");
    EXPECT_EQ(UIIconProvider::GetSprite("B")->name, "Sprites/UI/Contents/Subjugation/B");
    EXPECT_EQ(UIIconProvider::GetSprite("C")->name, "C");
    EXPECT_EQ(UIIconProvider::GetSprite("D"), nullptr);
    EXPECT_EQ(UIIconProvider::GetSprite(""), nullptr);
    EXPECT_EQ(UIIconProvider::GetSprite("  "), nullptr);
}

TEST_F(UIIconProviderTest, AFoundIconIsKeptWhileAMissIsAskedAgain) {
    Sheet("Sprites/UI/Icon/A");
    const engine::SpriteHandle first = UIIconProvider::GetSprite("A");
    // With the shared resources emptied, a reload would make a new sprite. Getting the same handle
    // shows that the provider kept it.
    ResourceManager::SharedResources().Clear();
    EXPECT_EQ(UIIconProvider::GetSprite("A"), first);

    EXPECT_EQ(UIIconProvider::GetSprite("Late"), nullptr);
    Sheet("Sprites/UI/Icon/Late");
    // With the shared resources emptied too, a miss remembered by the provider itself would be
    // what still hides the new file.
    ResourceManager::SharedResources().Clear();
    EXPECT_NE(UIIconProvider::GetSprite("Late"), nullptr);
}

TEST_F(UIIconProviderTest, InlineTagsWrapTheIconInAnOffsetOnlyFromAThousandthOfAnEm) {
    struct Case {
        std::string name;
        std::optional<float> offset;
        std::string tag;
    };
    // The offset counts by its size, not its sign: -0.0009 is dropped while -0.2 is kept. It is
    // written with at most three decimals and no trailing zeros, so 0.12345 becomes 0.123. A blank
    // name gives an empty tag even with an offset.
    for (const Case& c : {Case{"UI_Icon_Coin", {}, R"(<sprite name="UI_Icon_Coin">)"},
                          Case{"UI_Icon_Coin", 0.0004f, R"(<sprite name="UI_Icon_Coin">)"},
                          Case{"UI_Icon_Coin", -0.0009f, R"(<sprite name="UI_Icon_Coin">)"},
                          Case{"UI_Icon_Coin", -0.2f, R"(<voffset=-0.2em><sprite name="UI_Icon_Coin"></voffset>)"},
                          Case{"UI_Icon_Star", 0.12345f, R"(<voffset=0.123em><sprite name="UI_Icon_Star"></voffset>)"},
                          Case{" ", {}, ""}, Case{"", -0.2f, ""}}) {
        const std::string tag = c.offset ? UIIconProvider::InlineSpriteTag(c.name, *c.offset)
                                         : UIIconProvider::InlineSpriteTag(c.name);
        EXPECT_EQ(tag, c.tag) << c.name << " " << c.offset.value_or(0);
    }
}

TEST_F(UIIconProviderTest, AnIconsSpriteSetHoldsOneGlyphAndOneCharacterAndIsBuiltOncePerKey) {
    // Registered before the set is built, because the material's shader is expected to be this
    // one.
    engine::Shader::Register(std::string(engine::TextSpriteAsset::ShaderName), {"_MainTex"});
    // The slice is neither square nor at the origin, so swapped sides or a lost offset would show
    // in the glyph.
    Sheet("Sprites/UI/Icon/Wide", "[10, 20, 40, 20]");

    const auto set = UIIconProvider::AspectPreservedSpriteAsset("Wide", 0.005f, 1.5f);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "Wide");
    EXPECT_EQ(set->hashCode, engine::TextSpriteAsset::HashName("Wide"));
    ASSERT_EQ(set->glyphTable.size(), 1u);
    ASSERT_EQ(set->characterTable.size(), 1u);
    const engine::TextSpriteCharacter* character = set->CharacterByName("Wide");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->unicode, 0xFFFEu);
    EXPECT_FLOAT_EQ(character->scale, 0.01f);  // raised to the least scale
    const engine::TextSpriteGlyph* glyph = set->GlyphByIndex(character->glyphIndex);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->glyphRect, (engine::Rect{10, 20, 40, 20}));
    EXPECT_FLOAT_EQ(glyph->metrics.width, 40);
    EXPECT_FLOAT_EQ(glyph->metrics.height, 20);
    EXPECT_FLOAT_EQ(glyph->metrics.horizontalBearingX, 0);
    EXPECT_FLOAT_EQ(glyph->metrics.horizontalBearingY, 20 * UIIconProvider::InlineIconBearingYRatio);
    // The advance is the slice's width times the ratio, 40 * 1.5 = 60. The scale sits on the
    // character and does not enter the metrics.
    EXPECT_FLOAT_EQ(glyph->metrics.horizontalAdvance, 60);
    EXPECT_EQ(glyph->sprite, UIIconProvider::GetSprite("Wide"));
    EXPECT_EQ(set->material->GetShader()->Name(), engine::TextSpriteAsset::ShaderName);

    // Both 0.005 and 0.001 are raised to 0.01 before the key is formed, so the second call finds
    // the first set.
    EXPECT_EQ(UIIconProvider::AspectPreservedSpriteAsset("Wide", 0.001f, 1.5f), set) << "same key once clamped";
    const auto wider = UIIconProvider::AspectPreservedSpriteAsset("Wide", 1, 2);
    ASSERT_NE(wider, set);
    // The new ratio makes a separate set, with an advance of 40 * 2 = 80.
    EXPECT_FLOAT_EQ(wider->glyphTable[0].metrics.horizontalAdvance, 80);
}

TEST_F(UIIconProviderTest, WithoutTheRenderersSpriteShaderTheSetDrawsWithTheDefaultInterfaceShader) {
    // This test registers the default interface shader alone, which leaves the set to fall back on
    // it.
    engine::Shader::Register(std::string(engine::PlatformShaders::DefaultUI), {"_MainTex"});
    Sheet("Sprites/UI/Icon/A");
    const auto set = UIIconProvider::AspectPreservedSpriteAsset("A", 1, 1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->material->GetShader()->Name(), engine::PlatformShaders::DefaultUI);
}

TEST_F(UIIconProviderTest, ASetIsNotMadeOrKeptForAMissingIconAndALabelKeepsWhatItHad) {
    auto& label = engine::GameObject::Create("txt").AddComponent<engine::Text>();
    Sheet("Sprites/UI/Icon/A");
    UIIconProvider::ApplySpriteAsset(&label, "A");
    const auto applied = label.SpriteAsset();
    ASSERT_NE(applied, nullptr);
    // Sheet's default slice is 8 wide, hence the 8.
    EXPECT_FLOAT_EQ(applied->glyphTable[0].metrics.horizontalAdvance, 8 * UIIconProvider::DefaultInlineIconAdvanceRatio);

    // No sheet exists for this name yet. The label must keep its earlier set instead of losing it
    // to a null.
    UIIconProvider::ApplySpriteAsset(&label, "Late");
    EXPECT_EQ(label.SpriteAsset(), applied);
    UIIconProvider::ApplySpriteAsset(nullptr, "A");
    EXPECT_EQ(UIIconProvider::AspectPreservedSpriteAsset(" ", 1, 1), nullptr);

    Sheet("Sprites/UI/Icon/Late");
    // The failed request for Late above must not have been kept: once the sheet exists and the
    // shared resources are emptied, a set is built.
    ResourceManager::SharedResources().Clear();
    EXPECT_NE(UIIconProvider::AspectPreservedSpriteAsset("Late", 1, UIIconProvider::DefaultInlineIconAdvanceRatio),
              nullptr);
}

}  // namespace
}  // namespace quorbit
