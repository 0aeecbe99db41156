/*
 * Checks how a canvas scales to the screen, how a nested canvas sorts, how points convert between
 * screen pixels and rect units, and when pre-draw handlers run. Tests that resize the screen under
 * an existing canvas run frames before they read the result, while the mapping tests set the size
 * before they create the canvas. Expected pixel values are built from the screen centre plus an
 * offset in canvas units times the scale factor.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::Vector2;
using testing_support::UiDriver;

class CanvasTest : public testing_support::EngineTest {};

TEST_F(CanvasTest, ScalerMatchesTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match, factor;
    };
    // The factor is the weighted geometric mean of the width and height ratios to 1080 x 1920. At
    // 2160 x 1920 with match 0.5 the ratios are 2 and 1, which gives sqrt(2), where a plain
    // average would give 1.5.
    const Case cases[] = {
        {1080, 1920, 1, 1},     {1080, 2400, 1, 1.25f}, {1080, 2400, 0, 1}, {2160, 1920, 0.5f, std::sqrt(2.0f)},
        {540, 960, 0.5f, 0.5f},
    };
    engine::GameObject& object = UiDriver::CreateCanvas("Canvas");
    auto& scaler = *object.GetComponent<engine::CanvasScaler>();
    auto& canvas = *object.GetComponent<engine::Canvas>();
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        scaler.SetMatchWidthOrHeight(c.match);
        Frame();
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // Corner 0 is the bottom left and corner 2 the top right, both in pixels: the canvas fills
        // the screen whatever the factor is.
        const auto corners = engine::RectTransform::Of(object).GetWorldCorners();
        EXPECT_TRUE(NearlyEqual(corners[0].XY(), Vector2::Zero(), 1e-2f));
        EXPECT_TRUE(NearlyEqual(corners[2].XY(), {static_cast<float>(c.width), static_cast<float>(c.height)}, 1e-2f));
    }
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsRootUnlessItOverrides) {
    engine::GameObject& root = UiDriver::CreateCanvas("Canvas", 7);
    engine::GameObject& nested = engine::GameObject::Create("Nested", &root);
    auto& canvas = nested.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(3);

    EXPECT_FALSE(canvas.IsRootCanvas());
    EXPECT_EQ(canvas.EffectiveSortingOrder(), 7);
    // Overriding changes only the order used for sorting, from the root's 7 to its own 3; the
    // outer canvas is still its root.
    canvas.SetOverrideSorting(true);
    EXPECT_EQ(canvas.EffectiveSortingOrder(), 3);
    EXPECT_EQ(&canvas.RootCanvas(), root.GetComponent<engine::Canvas>());
}

TEST_F(CanvasTest, ScreenPointsMapIntoARect) {
    engine::Screen::SetSize(1080, 2400);  // scale factor 1.25
    engine::GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    auto& rect = engine::RectTransform::Of(UiDriver::CreateImage("Panel", canvas, {0, 0}, {200, 100}));

    // The offset from the screen centre is divided by the scale: 25 / 1.25 = 20 and -50 / 1.25 =
    // -40.
    const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {540 + 25, 1200 - 50});
    ASSERT_TRUE(local);
    EXPECT_TRUE(NearlyEqual(*local, {20, -40}));
    // The 200 units cover 250 pixels, so the right edge lies 125 pixels from the centre, between
    // the two probes.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(rect, {540 + 124, 1200}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(rect, {540 + 126, 1200}));

    // A zero x scale cannot be inverted, so there is no local point to return.
    rect.SetLocalScale({0, 1, 1});
    EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {540, 1200}));
}

TEST_F(CanvasTest, ARectsScreenCentreFollowsItsPivotAndTheCanvasScale) {
    engine::Screen::SetSize(1080, 2400);  // scale factor 1.25
    engine::GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    auto& rect = engine::RectTransform::Of(UiDriver::CreateImage("Panel", canvas, {100, 40}, {200, 100}));
    // The position scales to pixels: 100 x 1.25 = 125 and 40 x 1.25 = 50.
    EXPECT_TRUE(NearlyEqual(engine::RectTransformUtility::CenterOnScreen(rect), {540 + 125, 1200 + 50}));

    // The pivot at the bottom left puts the rect's centre half a size up and right of its position.
    rect.SetPivot({0, 0});
    // (100 + 100) x 1.25 = 250 and (40 + 50) x 1.25 = 112.5.
    EXPECT_TRUE(NearlyEqual(engine::RectTransformUtility::CenterOnScreen(rect), {540 + 250, 1200 + 112.5f}));
}

TEST_F(CanvasTest, PreDrawHandlersRunOnceAFrameAfterLayout) {
    engine::GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    auto& panel = engine::RectTransform::Of(UiDriver::CreateImage("Panel", canvas));
    std::vector<float> widths;
    // Declared ahead of the handler, which captures it by reference, because Add returns the id
    // only after the lambda exists.
    engine::ConnectionId id = 0;
    id = engine::Canvas::WillRenderCanvases().Add([&] {
        engine::Canvas::ForceUpdateCanvases();  // no second raise from inside
        widths.push_back(panel.GetRect().width);
        engine::Canvas::WillRenderCanvases().Remove(id);
    });
    engine::Screen::SetSize(2160, 1920);

    // The second frame would add another width if the handler's removal of itself during its own
    // run did not hold.
    Frames(2);

    EXPECT_EQ(widths, std::vector<float>{2160});  // the new screen, laid out before the handler
}

}  // namespace
