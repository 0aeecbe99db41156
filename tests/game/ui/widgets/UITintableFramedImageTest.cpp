/*
 * Checks how a framed image finds its layers, and how sprites and colours spread from a layer to
 * its tints. The frame stays inactive while a test puts images below it, then the view is added
 * and the frame activated, so the search meets a finished hierarchy. Layers come from object names
 * unless template fields name them. From then on a layer or tint shows its colour only while it
 * has a sprite, and is clear otherwise.
 */
#include "ui/widgets/UITintableFramedImage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using engine::GameObject;

// The name is all that tells these sprites apart; they have no texture, as nothing is drawn.
engine::SpriteHandle SpriteNamed(std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

engine::Image& ImageOn(GameObject& parent, std::string name) {
    return GameObject::Create(std::move(name), &parent).AddComponent<engine::Image>();
}

// The frame's object, inactive until Show, with its own image as the base layer.
class UITintableFramedImageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        frame_ = &GameObject::Create("Frame");
        frame_->SetActive(false);
        frame_->AddComponent<engine::Image>();
    }

    // Call this after the layer images have been created, and once per test, since each call adds
    // another view component.
    UITintableFramedImage& Show() {
        auto& view = frame_->AddComponent<UITintableFramedImage>();
        frame_->SetActive(true);
        return view;
    }

    GameObject* frame_ = nullptr;
};

// Layers are matched by the end of the name and tints by the whole name. The images sit where a
// narrow search would miss them: one tint is a level deeper and another is inactive.
TEST_F(UITintableFramedImageTest, LayersAndTintsAreFoundByTheirNames) {
    engine::Image& middle = ImageOn(*frame_, "img_M");
    engine::Image& front = ImageOn(*frame_, "Border_F");
    engine::Image& mainTint = ImageOn(*frame_, "imgMain");
    engine::Image& middleTint = ImageOn(GameObject::Create("Deep", frame_), "imgMiddle");
    engine::Image& lineTint = ImageOn(*frame_, "imgLine");
    lineTint.GetGameObject().SetActive(false);
    ImageOn(*frame_, "img_B");  // only a stand-in for a missing front layer

    const UITintableFramedImage& view = Show();
    EXPECT_EQ(view.BaseImage(), frame_->GetComponent<engine::Image>());
    EXPECT_EQ(view.MiddleImage(), &middle);
    EXPECT_EQ(view.FrontImage(), &front);
    EXPECT_EQ(view.OutlineImage(), &front);
    ASSERT_EQ(view.BaseTintImages().size(), 1u);
    // The list holds handles, so Get is needed to compare with the image itself.
    EXPECT_EQ(view.BaseTintImages()[0].Get(), &mainTint);
    ASSERT_EQ(view.MiddleTintImages().size(), 1u);
    EXPECT_EQ(view.MiddleTintImages()[0].Get(), &middleTint);
    ASSERT_EQ(view.FrontTintImages().size(), 1u);
    EXPECT_EQ(view.FrontTintImages()[0].Get(), &lineTint);
}

// The only difference from the test above is that no front layer exists, so the back image takes
// its role.
TEST_F(UITintableFramedImageTest, WithoutAFrontLayerTheBackOneServes) {
    engine::Image& back = ImageOn(*frame_, "img_B");
    EXPECT_EQ(Show().FrontImage(), &back);
}

// Colours are set before sprites to show that they are remembered: the middle layer is clear while
// it has no sprite, and turns green once it gets one.
TEST_F(UITintableFramedImageTest, EachLayerShowsItsSpriteInItsColourAndALayerWithoutOneTurnsClear) {
    engine::Image& middle = ImageOn(*frame_, "img_M");
    engine::Image& front = ImageOn(*frame_, "img_F");
    engine::Image& mainTint = ImageOn(*frame_, "imgMain");
    mainTint.SetSprite(SpriteNamed("Glow"));
    engine::Image& lineTint = ImageOn(*frame_, "imgLine");
    UITintableFramedImage& view = Show();
    const engine::Image& base = *view.BaseImage();
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};

    view.SetColors(red, green, blue);
    // The form with two sprites fills the base and the front and leaves the middle without one.
    view.SetSprites(SpriteNamed("Fill"), SpriteNamed("Outline"));
    EXPECT_EQ(base.GetSprite()->name, "Fill");
    EXPECT_EQ(base.GetColor(), red);
    EXPECT_EQ(middle.GetColor(), engine::Color::Clear());
    EXPECT_EQ(front.GetSprite()->name, "Outline");
    EXPECT_EQ(front.GetColor(), blue);
    EXPECT_EQ(mainTint.GetSprite()->name, "Glow");  // a tint keeps its own sprite
    EXPECT_EQ(mainTint.GetColor(), red);
    // The front layer has a sprite but this tint has none of its own. Colouring it would draw a
    // solid blue rectangle, so it stays clear.
    EXPECT_EQ(lineTint.GetColor(), engine::Color::Clear());
    for (const engine::Image* image :
         std::initializer_list<const engine::Image*>{&base, &middle, &front, &mainTint, &lineTint})
        EXPECT_TRUE(image->PreserveAspect()) << image->GetGameObject().Name();
    // Only the base takes raycasts by default, so the layers and tints over it do not get in the
    // way of taps.
    EXPECT_TRUE(base.RaycastTarget());
    EXPECT_FALSE(middle.RaycastTarget());
    EXPECT_FALSE(front.RaycastTarget());
    EXPECT_FALSE(mainTint.RaycastTarget());

    view.SetMiddleSprite(SpriteNamed("Middle"));
    // The fill colour reaches the base layer and its tint together, and leaves the middle colour
    // alone.
    view.SetFillColor(blue);
    EXPECT_EQ(middle.GetColor(), green);
    EXPECT_EQ(base.GetColor(), blue);
    EXPECT_EQ(mainTint.GetColor(), blue);
    // Taking a sprite away turns the layer clear again, so the rule holds after setup as well.
    view.SetFrontSprite(nullptr);
    EXPECT_EQ(front.GetColor(), engine::Color::Clear());
}

// These names match none of the naming patterns, so the view can find the images only through its
// fields.
TEST_F(UITintableFramedImageTest, AuthoredLayersAndFlagsComeFromTheTemplateFields) {
    engine::Image& inner = ImageOn(*frame_, "Inner");
    engine::Image& outer = ImageOn(*frame_, "Outer");
    engine::Image& extra = ImageOn(*frame_, "Extra");
    // A tint is coloured only when it has a sprite, so without this one the colour check below
    // would find it clear.
    extra.SetSprite(SpriteNamed("Extra"));
    auto& view = frame_->AddComponent<UITintableFramedImage>();
    // The fields go in while the frame is still inactive, so they are in place before activation
    // sets up the layers. The front raycast flag also applies to the front tint.
    view.SetFields(nlohmann::json::parse(R"({"middleImage": "Inner", "frontImage": "Outer",
        "frontTintImages": ["Extra"], "frontColor": [0, 0, 1, 1], "preserveAspect": false,
        "middleRaycastTarget": true, "frontRaycastTarget": true})"));
    frame_->SetActive(true);
    view.SetSprites(SpriteNamed("Base"), SpriteNamed("Middle"), SpriteNamed("Front"));

    EXPECT_EQ(view.MiddleImage(), &inner);
    EXPECT_EQ(view.FrontImage(), &outer);
    EXPECT_EQ(extra.GetColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(inner.RaycastTarget());
    EXPECT_TRUE(outer.RaycastTarget());
    EXPECT_TRUE(extra.RaycastTarget());
    EXPECT_FALSE(outer.PreserveAspect());
}

}  // namespace
}  // namespace quorbit
