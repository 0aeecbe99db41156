/*
 * Checks how an outline component changes what its image draws: a larger quad with matching
 * texture coordinates, and a material of its own that carries the outline settings. Both are read
 * back through the image's rendering calls, so the path from image to outline and back is tested
 * as a whole. Resources start out in an empty temporary folder, and a test that needs the outline
 * calls ShipShader first. Without the shader, without a width or while disabled, mesh and material
 * must be those of the plain image.
 */
#include "ui/widgets/UISpriteOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace quorbit {
namespace {

using OutlineType = UISpriteOutline::OutlineType;

// The extent of the drawn triangles: positions and first texture coordinates.
struct Extent {
    engine::Rect position;
    engine::Rect uv;
};

// Finds the bounds of each axis separately, so the order of the vertices does not matter. The mesh
// must not be empty, as the found iterators are dereferenced.
Extent ExtentOf(const std::vector<engine::UIVertex>& vertices) {
    const auto [xl, xh] = std::minmax_element(vertices.begin(), vertices.end(),
                                              [](auto& a, auto& b) { return a.position.x < b.position.x; });
    const auto [yl, yh] = std::minmax_element(vertices.begin(), vertices.end(),
                                              [](auto& a, auto& b) { return a.position.y < b.position.y; });
    const auto [ul, uh] =
        std::minmax_element(vertices.begin(), vertices.end(), [](auto& a, auto& b) { return a.uv0.x < b.uv0.x; });
    const auto [vl, vh] =
        std::minmax_element(vertices.begin(), vertices.end(), [](auto& a, auto& b) { return a.uv0.y < b.uv0.y; });
    return {engine::Rect::MinMax({xl->position.x, yl->position.y}, {xh->position.x, yh->position.y}),
            engine::Rect::MinMax({ul->uv0.x, vl->uv0.y}, {uh->uv0.x, vh->uv0.y})};
}

// A 100 x 50 image of a 32 x 32 sprite at (64, 0) in a 256 x 128 texture, with the outline beside it.
class UISpriteOutlineTest : public testing_support::EngineTest {
protected:
    // The sprite covers only part of its texture, so a mix-up of sprite and atlas coordinates
    // shows. The sizes give round numbers: a margin of 10 is 0.1 of the width and 0.2 of the
    // height.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets_.Path());
        engine::GameObject& object = engine::GameObject::Create("imgIcon");
        image_ = &object.AddComponent<engine::Image>();
        object.GetComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {64, 0, 32, 32};
        sprite->texture = std::make_shared<engine::Texture2D>(256, 128, "Atlas");
        image_->SetSprite(sprite);
        outline_ = &object.AddComponent<UISpriteOutline>();
    }

    // The shipped outline shader into the folder, which is empty until then.
    void ShipShader() const {
        // copy_file does not create missing folders, so this comes first. It also fails when the
        // target file exists, so a test can call this helper only once.
        std::filesystem::create_directories(assets_.Path() / "Shaders");
        std::filesystem::copy_file(std::filesystem::path(QUORBIT_ASSETS_DIR) / "Shaders/UI_SpriteOutline.json",
                                   assets_.Path() / "Shaders/UI_SpriteOutline.json");
    }

    testing_support::TempFolder assets_;
    engine::Image* image_ = nullptr;
    UISpriteOutline* outline_ = nullptr;
};

// Outside grows each side by the full width, Center by half and Inside not at all. Outside at 10
// turns 100 x 50 into 120 x 70, and the coordinates run from -10/100 = -0.1 and -10/50 = -0.2 over
// 1.2 and 1.4. Center at 4 adds 2 a side, which is 0.02 and 0.04.
TEST_F(UISpriteOutlineTest, TheQuadGrowsByTheWidthAndTheTextureStretchesIntoTheMargin) {
    struct Case {
        OutlineType type;
        float width;
        engine::Rect position;
        engine::Rect uv;
    };
    const Case cases[] = {
        {OutlineType::Outside, 10, {-60, -35, 120, 70}, {-0.1f, -0.2f, 1.2f, 1.4f}},
        {OutlineType::Center, 4, {-52, -27, 104, 54}, {-0.02f, -0.04f, 1.04f, 1.08f}},
        {OutlineType::Inside, 10, {-50, -25, 100, 50}, {0, 0, 1, 1}},
        {OutlineType::Outside, 0, {-50, -25, 100, 50}, {0, 0, 1, 1}},
    };
    ShipShader();
    for (const Case& c : cases) {
        outline_->SetType(c.type);
        outline_->SetWidth(c.width);
        const Extent extent = ExtentOf(image_->MeshForRendering());
        // Compares with a tolerance because the coordinates come from float divisions.
        const auto near = [](const engine::Rect& a, const engine::Rect& b) {
            return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.width - b.width) < 1e-4f &&
                   std::abs(a.height - b.height) < 1e-4f;
        };
        EXPECT_TRUE(near(extent.position, c.position)) << static_cast<int>(c.type) << " " << c.width;
        EXPECT_TRUE(near(extent.uv, c.uv)) << static_cast<int>(c.type) << " " << c.width;
    }
}

// Follows one outline material through setting changes and base changes: new settings are written
// into it, while a new base leads to a new material.
TEST_F(UISpriteOutlineTest, TheOutlineMaterialCopiesTheBaseOnceAndCarriesTheSettings) {
    ShipShader();
    const auto base = std::make_shared<engine::Material>(nullptr, "Base");
    // A property set only on the base, which shows later whether the outline material started as a
    // copy of it.
    base->SetFloat("_Keep", 3);
    image_->SetMaterial(base);
    outline_->SetType(OutlineType::Inside);
    outline_->SetColor({1, 0, 0, 1});
    outline_->SetWidth(6);

    const auto material = image_->MaterialForRendering();
    ASSERT_NE(material, base);
    ASSERT_TRUE(material->GetShader());
    EXPECT_EQ(material->GetShader()->Name(), UISpriteOutline::ShaderName);
    EXPECT_EQ(material->Name(), "imgIcon Sprite Outline");
    // The material is made at runtime, so it is flagged to be left out of anything saved.
    EXPECT_TRUE(engine::HasFlag(material->hideFlags, engine::HideFlags::DontSave));
    EXPECT_EQ(material->GetFloat("_Keep"), 3);
    EXPECT_EQ(material->GetColor("_OutlineColor"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 6);
    EXPECT_EQ(material->GetFloat("_OutlineMode"), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_AlphaThreshold"), 0.05f);
    EXPECT_FLOAT_EQ(material->GetFloat("_EdgeSoftness"), 1.25f);
    // The sprite's place in the atlas as left, bottom, right and top, not as a position and size.
    EXPECT_EQ(material->GetVector("_SpriteUvRect"), (engine::Vector4{0.25f, 0, 0.375f, 0.25f}));

    // The same material must come back with the new width, as making one for each change would
    // pile up copies and break up batching.
    outline_->SetWidth(8);
    EXPECT_EQ(image_->MaterialForRendering(), material);
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 8);

    const auto other = std::make_shared<engine::Material>(nullptr, "Other");
    image_->SetMaterial(other);
    const auto remade = image_->MaterialForRendering();
    EXPECT_NE(remade, material);
    EXPECT_EQ(remade->GetShader()->Name(), UISpriteOutline::ShaderName);

    image_->SetMaterial(nullptr);  // the default material: a new one with the outline shader
    ASSERT_TRUE(image_->MaterialForRendering());
    // The earlier base had this property, so finding it here would mean a material from before was
    // reused.
    EXPECT_FALSE(image_->MaterialForRendering()->HasProperty("_Keep"));
}

TEST_F(UISpriteOutlineTest, NoWidthOrADisabledOutlineLeaveThePlainImage) {
    ShipShader();
    const auto base = std::make_shared<engine::Material>(nullptr, "Base");
    image_->SetMaterial(base);
    // Holding this pointer keeps the old material alive, so a new one cannot land at the same
    // address and the later comparison is reliable.
    const auto outlined = image_->MaterialForRendering();
    outline_->SetEnabled(false);
    const std::vector<engine::UIVertex> plain = image_->MeshForRendering();
    EXPECT_EQ(image_->MaterialForRendering(), base);
    // Asks the modifier directly as well: a disabled outline must hand back the very material it
    // was given.
    EXPECT_EQ(outline_->GetModifiedMaterial(base), base);
    outline_->SetEnabled(true);
    EXPECT_NE(image_->MaterialForRendering(), outlined);  // the old one went with the disable

    // A negative width is stored as 0, and a width of 0 leaves the image plain although the
    // component is enabled.
    outline_->SetWidth(-3);
    EXPECT_EQ(outline_->Width(), 0);
    EXPECT_EQ(image_->MaterialForRendering(), base);
    EXPECT_EQ(image_->MeshForRendering(), plain);
}

// ShipShader is not called, so the lookup finds nothing. The plain mesh is taken with the outline
// disabled, as something to compare the enabled one with.
TEST_F(UISpriteOutlineTest, WithoutTheShaderTheImageDrawsPlainly) {
    const auto base = std::make_shared<engine::Material>(nullptr, "Base");
    image_->SetMaterial(base);
    outline_->SetEnabled(false);
    const std::vector<engine::UIVertex> plain = image_->MeshForRendering();
    outline_->SetEnabled(true);

    EXPECT_EQ(image_->MaterialForRendering(), base);
    // The margin would show the atlas around the sprite, as nothing crops it.
    EXPECT_EQ(image_->MeshForRendering(), plain);
}

// Without a sprite or a texture there is nothing to divide by, so the whole range is returned.
// With a 256 x 128 texture the edges are 64/256 = 0.25, 0, (64 + 32)/256 = 0.375 and 32/128 =
// 0.25.
TEST(UISpriteOutlineUv, TheSpriteRectangleInsideItsTexture) {
    engine::Sprite sprite;
    sprite.rect = {64, 0, 32, 32};
    EXPECT_EQ(UISpriteOutline::SpriteUvRect(nullptr), (engine::Vector4{0, 0, 1, 1}));
    EXPECT_EQ(UISpriteOutline::SpriteUvRect(&sprite), (engine::Vector4{0, 0, 1, 1}));
    sprite.texture = std::make_shared<engine::Texture2D>(256, 128);
    EXPECT_EQ(UISpriteOutline::SpriteUvRect(&sprite), (engine::Vector4{0.25f, 0, 0.375f, 0.25f}));
}

}  // namespace
}  // namespace quorbit
