// The HUD's top background fitted under the notch, over a 1080 x 1920 canvas on a tall screen whose size
// and safe area the test sets.
#include "ui/hud/HudBackgroundController.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ui/HudUiObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using engine::Vector2;
using testing_support::UiDriver;

// Holds a 300 unit high parent at the top of the canvas with the background image inside it. The
// controller is set up by Build, after a test has changed the screen or the objects.
class HudBackgroundControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 168 pixels of notch on a 1080 x 2400 screen; the canvas scales by 1.25.
        engine::Screen::SetSize(1080, 2400);
        // The area is measured from the bottom: its top edge lies at 132 + 2100 = 2232, which
        // leaves 2400 - 2232 = 168 pixels above.
        engine::Screen::SetSafeArea({0, 132, 1080, 2100});
        engine::GameObject& canvas = UiDriver::CreateCanvas("HUD");
        engine::GameObject& top = engine::GameObject::Create("Top", &canvas);
        top_ = &engine::RectTransform::Of(top);
        top_->SetAnchorMin({0, 1});
        top_->SetAnchorMax({1, 1});
        top_->SetPivot({0.5f, 1});
        top_->SetSizeDelta({0, 300});
        // The offset and size are deliberately not the fitted ones, so a value the controller
        // fails to write is noticed.
        engine::GameObject& background = UiDriver::CreateImage("imgBG", top, {20, -10}, {500, 200});
        background_ = &engine::RectTransform::Of(background);
        // Brings the canvas scale and layout up to date before a test builds the controller on
        // them.
        engine::Canvas::ForceUpdateCanvases();
    }

    void Build() {
        objects_.Initialize(engine::GameObject::Find("HUD"));
        controller_.Initialize(objects_);
    }
    // The background hangs from the parent's top edge over its full width, raised by the inset. To
    // still reach the parent's bottom its height is inset plus parent, as in 134.4 + 300 = 434.4.
    void ExpectFit(float inset, float parentHeight) const {
        EXPECT_EQ(background_->AnchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(background_->AnchorMax(), (Vector2{1, 1}));
        EXPECT_EQ(background_->Pivot(), (Vector2{0.5f, 1}));
        EXPECT_NEAR(background_->AnchoredPosition().x, 0, 1e-4);
        EXPECT_NEAR(background_->AnchoredPosition().y, inset, 1e-3);
        EXPECT_NEAR(background_->SizeDelta().x, 0, 1e-4);
        EXPECT_NEAR(background_->SizeDelta().y, inset + parentHeight, 1e-3);
    }

    engine::RectTransform* top_ = nullptr;
    engine::RectTransform* background_ = nullptr;
    HudUiObjects objects_;
    // Declared after objects_, so it is destroyed before the lookup it was initialized from.
    HudBackgroundController controller_;
};

TEST_F(HudBackgroundControllerTest, TheBackgroundReachesFromTheScreensTopToTheBottomOfItsParent) {
    Build();
    // 168 pixels over a canvas 1920 units high on 2400 pixels.
    ExpectFit(134.4f, 300);
}

TEST_F(HudBackgroundControllerTest, WithoutANotchTheInsetIsZero) {
    // 96 + 2304 = 2400 reaches the top of the screen. The 96 pixels free at the bottom must not
    // count.
    engine::Screen::SetSafeArea({0, 96, 1080, 2304});
    Build();
    ExpectFit(0, 300);
}

TEST_F(HudBackgroundControllerTest, AChangedScreenSafeAreaOrParentHeightRefitsInTheSameFrame) {
    Build();
    const struct {
        const char* change;
        std::function<void(engine::RectTransform&)> apply;
        // The cases build on each other, so each expects what the earlier ones left: the height of
        // 420 stays for the last case.
        float inset, parentHeight;
    } cases[] = {
        {"safe area",
         [](engine::RectTransform&) {
             // 2400 - 2300 = 100 pixels, divided by the scale of 1.25, give 80 units.
             engine::Screen::SetSafeArea({0, 0, 1080, 2300});
         },
         80, 300},
        {"parent height",
         [](engine::RectTransform& top) {
             top.SetSizeDelta({0, 420});
         },
         80, 420},
        {"screen size",
         [](engine::RectTransform&) {
             // At 1920 pixels the canvas scale is 1, so 1920 - 1800 = 120 pixels are 120 units.
             // The canvas is updated before the tick so that the new scale is the one read.
             engine::Screen::SetSize(1080, 1920);
             engine::Screen::SetSafeArea({0, 0, 1080, 1800});
             engine::Canvas::ForceUpdateCanvases();
         },
         120, 420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(*top_);
        controller_.FrameTick();
        ExpectFit(c.inset, c.parentHeight);
    }

    // A size set by hand survives the tick, which shows that the fit runs on a change and not in
    // each frame.
    background_->SetSizeDelta({0, 5});
    controller_.FrameTick();
    EXPECT_EQ(background_->SizeDelta().y, 5) << "nothing changed, nothing fitted";
}

TEST_F(HudBackgroundControllerTest, AMissingBackgroundIsLoggedAndNothingIsFitted) {
    engine::LogCapture log;
    // Renamed before Build, so the lookup fails there. The later tick must cope with the missing
    // object and leave the image at its first size.
    background_->GetGameObject().SetName("imgOther");
    Build();
    controller_.FrameTick();
    EXPECT_TRUE(log.Contains("imgBG"));
    EXPECT_EQ(background_->SizeDelta(), (Vector2{500, 200}));
}

}  // namespace
}  // namespace quorbit
