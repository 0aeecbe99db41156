/*
 * Checks how UI graphics are produced: which rich-text tags stay visible, how an image's mesh and
 * material pass through modifier components, how components are filled from JSON by name, how
 * canvas groups combine, and how materials hold values. Shifter takes part in the mesh and the
 * material chain at once, which lets one test follow both. The tests read results straight from
 * getters, without running a frame.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMaterialModifier.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using testing_support::UiDriver;

class GraphicsTest : public testing_support::EngineTest {};

// Swaps the material for its own, and moves every vertex right by a step.
class Shifter final : public engine::Component, public engine::IMaterialModifier, public engine::IMeshModifier {
public:
    explicit Shifter(float step) : step_(step) {}
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) override {
        // Keeping the base lets a test see which material the step before this one passed on.
        seen = base;
        return own;
    }
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override {
        // Doubling before adding makes the order of two shifters visible: from -50, steps 1 then
        // 10 give -99 and then -188, while 10 then 1 would give -179.
        for (engine::UIVertex& vertex : vertices) vertex.position.x = vertex.position.x * 2 + step_;
    }

    std::shared_ptr<engine::Material> own = std::make_shared<engine::Material>(nullptr);
    std::shared_ptr<engine::Material> seen;

private:
    float step_;
};

TEST_F(GraphicsTest, RichTextHidesStyleTagsAndKeepsSpriteTags) {
    struct Case {
        const char* text;
        bool rich;
        const char* shown;
    };
    // Known style tags vanish from the shown text, while a sprite tag, an unknown tag and a bare <
    // stay as typed. With rich text off the string is shown unparsed.
    const Case cases[] = {
        {"<b>Gold</b> <color=#FFD700>x2</color>", true, "Gold x2"},
        {"<size=40>100</size><sprite name=\"gem\">", true, "100<sprite name=\"gem\">"},
        {"<sprite=3> 5 < 6", true, "<sprite=3> 5 < 6"},
        {"a <unknown> b", true, "a <unknown> b"},
        {"<b>raw</b>", false, "<b>raw</b>"},
    };
    auto& text = GameObject::Create("txt").AddComponent<engine::Text>();
    for (const Case& c : cases) {
        text.SetText(c.text);
        text.SetRichText(c.rich);
        EXPECT_EQ(text.VisibleText(), c.shown) << c.text;
    }
}

TEST_F(GraphicsTest, AGraphicDrawsItsRectThroughTheEnabledModifiersInComponentOrder) {
    GameObject& object = GameObject::Create("img");
    auto& image = object.AddComponent<engine::Image>();
    object.GetComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
    image.SetColor({1, 0, 0, 1});
    const auto own = std::make_shared<engine::Material>(nullptr, "Own");
    image.SetMaterial(own);

    const std::vector<engine::UIVertex> plain = image.MeshForRendering();
    ASSERT_EQ(plain.size(), 6u);  // two triangles
    // A 100 x 50 rect around its centre runs from (-50, -25) to (50, 25), so vertices 0 and 2 are
    // opposite corners with texture coordinates 0,0 and 1,1. The float colour 1 becomes the byte
    // 255.
    EXPECT_EQ(plain[0], (engine::UIVertex{{-50, -25, 0}, {255, 0, 0, 255}, {0, 0, 0, 0}}));
    EXPECT_EQ(plain[2], (engine::UIVertex{{50, 25, 0}, {255, 0, 0, 255}, {1, 1, 0, 0}}));
    EXPECT_EQ(image.MaterialForRendering(), own);

    auto& first = object.AddComponent<Shifter>(1.0f);
    auto& second = object.AddComponent<Shifter>(10.0f);
    EXPECT_EQ(image.MeshForRendering()[0].position.x, (-50 * 2 + 1) * 2 + 10);
    EXPECT_EQ(image.MaterialForRendering(), second.own);
    // Materials chain as the mesh does: the first modifier gets the image's own material, the
    // second gets what the first returned, and the last result is the one used for rendering.
    EXPECT_EQ(first.seen, own);
    EXPECT_EQ(second.seen, first.own);

    first.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_EQ(image.MeshForRendering(), plain);
    EXPECT_EQ(image.MaterialForRendering(), own);
}

TEST_F(GraphicsTest, TemplatesCreateUiComponentsByNameWithTheirFields) {
    GameObject& object = GameObject::Create("imgIcon");
    const auto* image = engine::ComponentRegistry::Find("Image");
    const auto* rect = engine::ComponentRegistry::Find("RectTransform");
    ASSERT_TRUE(image && rect);

    auto& added = static_cast<engine::Image&>(image->add(object));
    // Three colour numbers leave alpha at 1, and the fill amount of 1.7 is clamped to 1.
    image->setFields(
        added,
        nlohmann::json::parse(R"({"color": [1, 0, 0], "type": "Filled", "fillAmount": 1.7, "raycastTarget": false})"));
    // The image already brought a rect transform; the template's entry fills that one.
    engine::Component& rectComponent = rect->add(object);
    // A value of the wrong kind is skipped without spoiling the rest: the pivot stays at 0.5, 0.5
    // while the size is still applied.
    rect->setFields(rectComponent, nlohmann::json::parse(R"({"sizeDelta": [64, 32], "pivot": "bad"})"));

    EXPECT_EQ(added.GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(added.GetType(), engine::Image::Type::Filled);
    EXPECT_EQ(added.FillAmount(), 1);
    EXPECT_FALSE(added.RaycastTarget());
    EXPECT_EQ(&rectComponent, object.GetComponent<engine::RectTransform>());
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->SizeDelta(), engine::Vector2(64, 32));
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->Pivot(), engine::Vector2(0.5f, 0.5f));
    for (const char* name :
         {"Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster", "Text", "EventSystem", "Button", "Toggle",
          "InputField", "ScrollRect", "LayoutElement", "HorizontalLayoutGroup", "VerticalLayoutGroup",
          "GridLayoutGroup", "RectMask2D", "AspectRatioFitter", "Scrollbar", "ContentSizeFitter"})
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
}

TEST_F(GraphicsTest, CanvasGroupsCombineUpToOneThatIgnoresItsParents) {
    GameObject& outer = GameObject::Create("Outer");
    GameObject& middle = GameObject::Create("Middle", &outer);
    GameObject& inner = GameObject::Create("Inner", &middle);
    auto& outerGroup = outer.AddComponent<engine::CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    outerGroup.SetInteractable(false);
    auto& middleGroup = middle.AddComponent<engine::CanvasGroup>();
    middleGroup.SetAlpha(0.5f);

    // Inner has no group of its own, so the result comes from its ancestors: 0.5 * 0.5 = 0.25, and
    // one group that is not interactable is enough to block it.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::CombinedAlpha(inner), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(inner));
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(inner));

    // From here the walk up from inner ends at middle, leaving alpha 0.5 and dropping outer's
    // block on interaction. Outer itself still answers by its own setting.
    middleGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::CombinedAlpha(inner), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(inner));
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(outer));
}

TEST_F(GraphicsTest, MaterialsKeepNamedValuesAndAskTheirShaderForProperties) {
    EXPECT_EQ(engine::Shader::Find("Quorbit/Glow"), nullptr);
    const auto shader = engine::Shader::Register("Quorbit/Glow", {"_Color", "_GlowIntensity"});
    ASSERT_EQ(engine::Shader::Find("Quorbit/Glow"), shader);

    engine::Material material(shader, "Glow");
    material.SetFloat("_GlowIntensity", 2);
    material.SetColor("_Color", engine::Color::White());
    material.SetVector("_Offset", {1, 2, 3, 4});
    // The copy holds its own values, so raising its glow to 3 leaves the original at 2.
    engine::Material copy = material;
    copy.SetFloat("_GlowIntensity", 3);

    EXPECT_TRUE(material.HasProperty("_GlowIntensity"));
    // A stored value is not enough: the shader's declared list decides, and _Offset is not in it
    // although GetVector still returns it.
    EXPECT_FALSE(material.HasProperty("_Offset"));
    EXPECT_EQ(material.GetFloat("_GlowIntensity"), 2);
    EXPECT_EQ(copy.GetFloat("_GlowIntensity"), 3);
    EXPECT_EQ(material.GetVector("_Offset"), (engine::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(material.GetColor("_Missing"), engine::Color::Clear());
    EXPECT_FALSE(engine::Material(nullptr).HasProperty("_Color"));
}

}  // namespace
