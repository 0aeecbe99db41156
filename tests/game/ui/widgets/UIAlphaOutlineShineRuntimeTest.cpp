/*
 * Follows the shine material through its life on an image: put on at construction, moved by Tick,
 * and taken off by Dispose or the destructor. The original material is kept at hand throughout, as
 * the main promise is that it comes back untouched. Further cases cover a mask that draws with its
 * own copy, another component replacing the material meanwhile, and a missing shader or image.
 */
#include "ui/widgets/UIAlphaOutlineShineRuntime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/IMaterialModifier.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace quorbit {
namespace {

// Draws the image with a copy of its material, as a mask does.
class CopyingMask final : public engine::Component, public engine::IMaterialModifier {
public:
    // Copies the first base it is given and returns that same copy from then on. Later changes to
    // the base do not reach it by themselves, which is why the shine has to write its offset to
    // the copy as well.
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) override {
        if (!copy && base) copy = std::make_shared<engine::Material>(*base);
        return copy;
    }
    std::shared_ptr<engine::Material> copy;
};

class UIAlphaOutlineShineRuntimeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        image_ = &engine::GameObject::Create("imgIcon").AddComponent<engine::Image>();
        image_->SetMaterial(original_);
    }

    // Reads the material set on the image itself, not the one a mask may draw with.
    float Offset() const { return image_->GetMaterial()->GetFloat("_ShineOffset"); }

    engine::Image* image_ = nullptr;
    std::shared_ptr<engine::Material> original_ = std::make_shared<engine::Material>(nullptr, "Icon");
};

// The material takes its name from the image's object. A second Dispose must change nothing, since
// an owner may dispose before the destructor runs.
TEST_F(UIAlphaOutlineShineRuntimeTest, TheShineMaterialGoesOnTheImageAndItsOffsetWraps) {
    UIAlphaOutlineShineRuntime shine(image_);
    const auto material = image_->GetMaterial();
    ASSERT_NE(material, original_);
    EXPECT_EQ(material->GetShader()->Name(), UIAlphaOutlineShineRuntime::ShaderName);
    EXPECT_EQ(material->Name(), "imgIcon_NewEquipmentShine_Runtime");
    EXPECT_EQ(material->GetColor("_ShineColor"), (engine::Color{1, 0.95f, 0.45f, 1}));
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 8);
    EXPECT_FLOAT_EQ(material->GetFloat("_ShineWidth"), 0.16f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ShineIntensity"), 1.85f);
    EXPECT_EQ(material->GetFloat("_ShineMode"), 1);
    EXPECT_EQ(Offset(), 0);

    struct Step {
        float seconds;
        float offset;
    };
    // The offset moves 0.55 a second and wraps at 1: the first step reaches 0.9, then half a
    // second adds 0.275 to make 1.175, which wraps to 0.175. Negative and zero times leave it
    // there.
    const Step steps[] = {{0.9f / 0.55f, 0.9f}, {0.5f, 0.175f}, {-4, 0.175f}, {0, 0.175f}};
    for (const Step& step : steps) {
        shine.Tick(step.seconds);
        EXPECT_NEAR(Offset(), step.offset, 1e-5f) << step.seconds;
    }

    shine.Dispose();
    EXPECT_EQ(image_->GetMaterial(), original_);
    shine.Dispose();
    EXPECT_EQ(image_->GetMaterial(), original_);
}

// Half a second moves the offset by 0.5 * 0.55 = 0.275, and both the image's material and the
// mask's copy must show it.
TEST_F(UIAlphaOutlineShineRuntimeTest, AMaskedCopyOfTheShineMovesWithIt) {
    auto& mask = image_->GetGameObject().AddComponent<CopyingMask>();
    UIAlphaOutlineShineRuntime shine(image_);
    shine.Tick(0.5f);
    ASSERT_TRUE(mask.copy);
    EXPECT_NEAR(mask.copy->GetFloat("_ShineOffset"), 0.275f, 1e-5f);
    EXPECT_NEAR(Offset(), 0.275f, 1e-5f);
}

TEST_F(UIAlphaOutlineShineRuntimeTest, AMaterialSetByAnotherComponentStaysWhenTheShineGoes) {
    const auto other = std::make_shared<engine::Material>(nullptr, "Other");
    {
        // The inner scope destroys the shine while another material is on the image. Restoring the
        // original regardless would throw away what the other component set.
        UIAlphaOutlineShineRuntime shine(image_);
        image_->SetMaterial(other);
    }
    EXPECT_EQ(image_->GetMaterial(), other);
}

TEST_F(UIAlphaOutlineShineRuntimeTest, WithoutTheShaderTheImageKeepsItsMaterial) {
    const testing_support::TempFolder empty;
    // The root moves to an empty folder before the shine is built, because the shader is looked up
    // at construction. The log capture also has to be in place by then to catch the message.
    engine::Resources::SetRoot(empty.Path());
    engine::LogCapture log;
    UIAlphaOutlineShineRuntime shine(image_);
    shine.Tick(0.5f);
    shine.Dispose();

    EXPECT_EQ(image_->GetMaterial(), original_);
    EXPECT_EQ(original_->GetFloat("_ShineOffset"), 0);
    // Exactly one message is expected, even though Tick and Dispose were called after the failed
    // lookup.
    EXPECT_EQ(
        log.Messages(),
        (std::vector<std::string>{"[UIAlphaOutlineShineRuntime] Missing shader 'Quorbit/UI/Alpha Outline Shine'."}));
    UIAlphaOutlineShineRuntime none(nullptr);
    none.Tick(1);
}

}  // namespace
}  // namespace quorbit
