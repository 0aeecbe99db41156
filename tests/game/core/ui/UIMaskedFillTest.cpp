/*
 * Checks that a masked fill shows a share of a bar by resizing a mask around the image, while the
 * image itself keeps its full size. SetUp builds a bar for each test, Create wraps its image, and
 * the tests then read the outcome by scene path, as the resolved sizes of root, mask and image.
 * Animated changes are followed by stepping time with Frame or Seconds and reading Value between
 * the steps. The mask objects belong to the scene, so they outlast the UIMaskedFill that drives
 * them.
 */
#include "core/ui/UIMaskedFill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using testing_support::UiDriver;

// A 400 x 40 bar holding "Before", the stretched fill image "imgFill" and "After".
class UIMaskedFillTest : public testing_support::EngineTest {
protected:
    // Must be able to build everything anew after a TearDown, because the first test calls the
    // pair by hand between its cases.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        bar_ = &UiDriver::CreateImage("Bar", canvas, {0, 0}, {400, 40});
        // With "Before" at sibling index 0 and "After" behind the fill, a wrapper found at index 1
        // took the image's own place and was not appended at the end.
        GameObject::Create("Before", bar_);
        GameObject& fill = UiDriver::CreateImage("imgFill", *bar_);
        // A colour other than white, so that the white expected after Create shows a real change.
        fill.GetComponent<engine::Image>()->SetColor(engine::Color{1, 0, 0, 0.5f});
        image_ = &fill.AddComponent<halvicorn::UI_Image>();
        GameObject::Create("After", bar_);
        Frame();
    }

    // The caller owns the result. Each call passes the same image, so a second call within one
    // test meets an image that is already wrapped.
    std::unique_ptr<UIMaskedFill> Create(UIMaskedFill::FillAxis axis = UIMaskedFill::FillAxis::Horizontal) {
        return UIMaskedFill::Create(image_, axis);
    }
    // Reads the resolved rect, not the size delta, so that stretched and fixed rects can be
    // compared in the same way.
    static Vector2 SizeOf(std::string_view path) {
        return UiDriver::Require(path).GetComponent<RectTransform>()->GetRect().Size();
    }
    static void ExpectSize(std::string_view path, Vector2 size) {
        EXPECT_NEAR(SizeOf(path).x, size.x, 1e-3f) << path;
        EXPECT_NEAR(SizeOf(path).y, size.y, 1e-3f) << path;
    }

    GameObject* bar_ = nullptr;
    halvicorn::UI_Image* image_ = nullptr;
};

// The wrapper names derive from the image's name: "imgFill" gives "imgFill_MaskRoot" and
// "imgFill_Mask". Renaming the image in SetUp means changing these paths too.
constexpr const char* Root = "Canvas/Bar/imgFill_MaskRoot";
constexpr const char* Mask = "Canvas/Bar/imgFill_MaskRoot/imgFill_Mask";
// This constant takes the plain name Image, so the component type has to be written engine::Image
// in this file.
constexpr const char* Image = "Canvas/Bar/imgFill_MaskRoot/imgFill_Mask/imgFill";

TEST_F(UIMaskedFillTest, CreateWrapsTheImageInItsPlaceAndTheMaskCropsItAlongTheAxis) {
    const struct {
        const char* name;
        UIMaskedFill::FillAxis axis;
        Vector2 emptySize;
        Vector2 maskSize;
    } cases[] = {
        {"Horizontal", UIMaskedFill::FillAxis::Horizontal, {0, 40}, {100, 40}},
        {"Vertical", UIMaskedFill::FillAxis::Vertical, {400, 0}, {400, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the rebuild, the second case would find the image already wrapped for the first
        // axis. The calls stay paired: the framework made the first SetUp and makes the last
        // TearDown.
        TearDown();  // a fresh bar for each axis
        SetUp();
        const std::unique_ptr<UIMaskedFill> fill = Create(c.axis);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->Image(), image_);
        EXPECT_EQ(UiDriver::Require(Root).SiblingIndex(), 1);
        EXPECT_NE(UiDriver::Require(Mask).GetComponent<engine::RectMask2D>(), nullptr);
        ExpectSize(Root, {400, 40});
        ExpectSize(Mask, c.emptySize);  // a new fill starts empty
        const engine::Image& image = *image_->Image();
        EXPECT_EQ(image.GetType(), engine::Image::Type::Sliced);
        EXPECT_EQ(image.GetColor(), engine::Color::White());

        // A quarter is taken along the chosen axis only: 400 * 0.25 = 100 wide, or 40 * 0.25 = 10
        // high.
        fill->Set(0.25f);
        ExpectSize(Mask, c.maskSize);
        // Full size at position zero inside a smaller mask means the image is cropped, not
        // squeezed or shifted.
        ExpectSize(Image, {400, 40});
        EXPECT_EQ(UiDriver::Require(Image).GetComponent<RectTransform>()->AnchoredPosition(), Vector2::Zero());
    }
}

TEST_F(UIMaskedFillTest, ASecondCreateOnTheWrappedImageReusesItsMask) {
    const std::unique_ptr<UIMaskedFill> first = Create();
    const std::unique_ptr<UIMaskedFill> second = Create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(bar_->ChildCount(), 3);
    EXPECT_EQ(UiDriver::Require(Mask).ChildCount(), 1);
    // The counts alone would also hold if the image had been wrapped again inside its mask. The
    // outer mask reaching 0.5 * 400 = 200 shows that the second fill drives the existing one.
    second->Set(0.5f);
    ExpectSize(Mask, {200, 40});
}

TEST_F(UIMaskedFillTest, CreateGivesNoneForAnImageItCannotWrap) {
    // Each object lacks exactly one thing: this one has an image but no parent, the next has a
    // parent but no engine::Image.
    GameObject& lone = GameObject::Create("Lone");
    lone.AddComponent<engine::Image>();
    auto& withoutParent = lone.AddComponent<halvicorn::UI_Image>();
    auto& withoutImage = GameObject::Create("Plain", bar_).AddComponent<halvicorn::UI_Image>();
    EXPECT_EQ(UIMaskedFill::Create(nullptr, UIMaskedFill::FillAxis::Horizontal), nullptr);
    EXPECT_EQ(UIMaskedFill::Create(&withoutParent, UIMaskedFill::FillAxis::Horizontal), nullptr);
    EXPECT_EQ(UIMaskedFill::Create(&withoutImage, UIMaskedFill::FillAxis::Horizontal), nullptr);
}

TEST_F(UIMaskedFillTest, SetClampsTheValue) {
    const std::unique_ptr<UIMaskedFill> fill = Create();
    const struct {
        float set;
        float shown;
    } cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.6f, 0.6f}};
    for (const auto& c : cases) {
        fill->Set(c.set);
        EXPECT_FLOAT_EQ(fill->Value(), c.shown) << c.set;
        // The mask follows the clamped value: 1.7 gives 400 wide, -0.2 gives 0 and 0.6 gives 240.
        ExpectSize(Mask, {400 * c.shown, 40});
    }
}

TEST_F(UIMaskedFillTest, SetSmoothJumpsWithinATenThousandthAndRaisesTooShortADuration) {
    const std::unique_ptr<UIMaskedFill> fill = Create();
    // The gap to the target is 0.00005, below 0.0001, so the 1 s duration is ignored and the
    // target shows without a frame passing.
    fill->Set(0.49995f);
    fill->SetSmooth(0.5f, 1, engine::Ease::Linear, true);
    EXPECT_FLOAT_EQ(fill->Value(), 0.5f);

    // 0.001 s counts as 0.01 s: half of it has passed after 0.005 s.
    fill->Set(0);
    fill->SetSmooth(1, 0.001f, engine::Ease::Linear, true);
    EXPECT_FLOAT_EQ(fill->Value(), 0);
    Frame(0.005);
    EXPECT_NEAR(fill->Value(), 0.5f, 1e-3f);
    Frame(0.005);
    EXPECT_FLOAT_EQ(fill->Value(), 1);
}

TEST_F(UIMaskedFillTest, ARepeatedTargetKeepsTheTweenAndANewOneRedirectsItFromTheShownValue) {
    const std::unique_ptr<UIMaskedFill> fill = Create();
    fill->SetSmooth(1, 1, engine::Ease::Linear, true);
    Seconds(0.5);
    EXPECT_NEAR(fill->Value(), 0.5f, 0.02f);

    // Were the tween restarted with 10 s, the value would stand near 0.53 after another half
    // second instead of 1.
    fill->SetSmooth(1, 10, engine::Ease::Linear, true);  // already heading there: the 1 s tween goes on
    Seconds(0.5);
    EXPECT_FLOAT_EQ(fill->Value(), 1);

    fill->SetSmooth(0.2f, 1, engine::Ease::Linear, true);
    Seconds(0.5);
    // Halfway from 1 to 0.2 the fill stands at about 0.6. The new tween starts there, so its own
    // midpoint is about (0.6 + 0.8) / 2 = 0.7.
    fill->SetSmooth(0.8f, 0.4f, engine::Ease::Linear, true);
    const float redirectedFrom = fill->Value();
    EXPECT_NEAR(redirectedFrom, 0.6f, 0.02f);
    Seconds(0.2);
    EXPECT_NEAR(fill->Value(), (redirectedFrom + 0.8f) / 2, 0.02f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(fill->Value(), 0.8f);
    ExpectSize(Mask, {320, 40});
}

TEST_F(UIMaskedFillTest, IndependentUpdateKeepsTheFillMovingWhileGameplayIsPaused) {
    const std::unique_ptr<UIMaskedFill> fill = Create();
    engine::Time::SetTimeScale(0);
    const struct {
        bool independentUpdate;
        float after;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        // The first case ends at 1. Without this reset the second would start at its target and
        // could not show that the fill stays at 0.
        fill->Set(0);
        fill->SetSmooth(1, 0.5f, engine::Ease::OutSine, c.independentUpdate);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(fill->Value(), c.after) << c.independentUpdate;
    }
}

TEST_F(UIMaskedFillTest, AFillGoneBeforeItsTweenEndsLeavesTheBarAlone) {
    std::unique_ptr<UIMaskedFill> fill = Create();
    fill->SetSmooth(1, 1, engine::Ease::Linear, true);
    Seconds(0.2);
    // Taken before the fill goes: about a fifth of the bar, 80 wide. The remaining 0.8 s of the
    // tween must not move the mask any further.
    const Vector2 shown = SizeOf(Mask);
    fill.reset();
    Seconds(1);
    ExpectSize(Mask, shown);
}

}  // namespace
}  // namespace quorbit
