// The decorations that look after themselves: the turning back light and the scrolling background, on
// unscaled time, and the upgrade-success ghost that stays hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/decor/UI_BackLight.h"
#include "ui/decor/UI_ScrollBG.h"
#include "ui/decor/UI_UpgradeSuccessGhost.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;
using testing_support::UiDriver;

class AmbientDecorationsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With the time scale at 0, anything driven by scaled time stands still, so movement seen
        // in these tests comes from unscaled time.
        engine::Time::SetTimeScale(0);  // gameplay paused throughout
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }

    GameObject* canvas_ = nullptr;
};

TEST_F(AmbientDecorationsTest, ABackLightFollowsTheClockOnTopOfItsBaseRotationWhenEverItWasEnabled) {
    // Lets the clock run before the light exists. At the check below the clock stands at two
    // seconds while the light is one second old, which tells the two ways of measuring apart.
    Seconds(1);
    GameObject& glow = UiDriver::CreateImage("Glow", *canvas_, {0, 0}, {100, 100});
    const Quaternion base = Quaternion::Euler(0, 0, 20);
    glow.GetTransform().SetLocalRotation(base);
    auto& light = glow.AddComponent<UI_BackLight>();
    Seconds(1);
    // 330 degrees is a turn of -30, or -15 for each of the two seconds on the clock. Counting from
    // the moment of enabling would give 345. The turn is applied on top of the base of 20 degrees,
    // so it does not replace it.
    EXPECT_NEAR(Quaternion::Angle(glow.GetTransform().LocalRotation(), base * Quaternion::Euler(0, 0, 330)), 0, 0.2f);

    // Disabling puts the base rotation back at once, without waiting for a frame, so the next
    // enabling does not build on a turned light.
    light.SetEnabled(false);
    EXPECT_NEAR(Quaternion::Angle(glow.GetTransform().LocalRotation(), base), 0, 0.2f);
}

TEST_F(AmbientDecorationsTest, AnUpgradeSuccessGhostIsInvisibleAndLetsTouchesThroughToWhatLiesBelow) {
    auto& button = UiDriver::CreateImage("btnUpgrade", *canvas_, {0, 0}, {200, 100}).AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    // At 300 x 150 the ghost covers the whole 200 x 100 button. The first click is therefore
    // swallowed, which shows that the later one gets through because of the component.
    GameObject& ghost = UiDriver::CreateImage("Ghost", *canvas_, {0, 0}, {300, 150});
    GameObject& picture = UiDriver::CreateImage("imgGhost", ghost);
    UiDriver driver;
    driver.Click("Canvas/btnUpgrade");
    ASSERT_EQ(clicks, 0);  // covered

    ghost.AddComponent<UI_UpgradeSuccessGhost>();
    // The alpha is read on the child picture, so hiding the ghost has to reach its children too
    // and not just its own image.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::CombinedAlpha(picture), 0);
    driver.Click("Canvas/btnUpgrade");
    EXPECT_EQ(clicks, 1);
}

// A 500 x 1000 background at (5, 7) with its copy "ScrollDummy" (any layout to begin with).
class ScrollBGTest : public AmbientDecorationsTest {
protected:
    // Gives the image settings that are easy to tell from defaults, so a setting the copy fails to
    // take over shows up in a comparison. UI_ScrollBG is added last, when the copy, if wanted, is
    // already in place for it to find.
    GameObject& Background(bool withCopy = true) {
        GameObject& background = UiDriver::CreateImage("Background", *canvas_, {5, 7}, {500, 1000});
        auto& image = *background.GetComponent<engine::Image>();
        image.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite{.name = "Stars"}));
        image.SetColor(engine::Color{0.5f, 0.6f, 0.7f, 1});
        image.SetMaterial(std::make_shared<engine::Material>(nullptr, "Scroll"));
        image.SetType(engine::Image::Type::Sliced);
        image.SetPreserveAspect(true);
        image.SetPixelsPerUnitMultiplier(2);
        if (withCopy) UiDriver::CreateImage("ScrollDummy", background, {30, 40}, {10, 10});
        background.AddComponent<UI_ScrollBG>();
        return background;
    }
    static float Y(const GameObject& object) { return object.GetComponent<RectTransform>()->AnchoredPosition().y; }
};

TEST_F(ScrollBGTest, TheCopySitsOneHeightAboveWithTheSamePicture) {
    GameObject& background = Background();
    Frame();
    const auto& copy = *UiDriver::Require("Canvas/Background/ScrollDummy").GetComponent<RectTransform>();
    // Vertical anchors from 1 to 2 span one parent height directly above the parent. For this 500
    // x 1000 background the copy fills the 1000 units over its top edge, so the picture goes on
    // without a gap as both slide down.
    EXPECT_EQ(copy.AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(copy.AnchorMax(), (Vector2{1, 2}));
    EXPECT_EQ(copy.GetRect().Size(), (Vector2{500, 1000}));
    EXPECT_EQ(copy.Pivot(), background.GetComponent<RectTransform>()->Pivot());

    const auto& source = *background.GetComponent<engine::Image>();
    const auto& image = *copy.GetGameObject().GetComponent<engine::Image>();
    EXPECT_EQ(image.GetSprite(), source.GetSprite());
    EXPECT_EQ(image.GetColor(), source.GetColor());
    EXPECT_EQ(image.GetMaterial(), source.GetMaterial());
    EXPECT_EQ(image.GetType(), engine::Image::Type::Sliced);
    EXPECT_TRUE(image.PreserveAspect());
    EXPECT_FLOAT_EQ(image.PixelsPerUnitMultiplier(), 2);
    // Neither picture may catch touches, even though the source image started out as an ordinary
    // one.
    EXPECT_FALSE(image.RaycastTarget());
    EXPECT_FALSE(source.RaycastTarget());
}

TEST_F(ScrollBGTest, ItSlidesDownOneHeightAndJumpsBackToRest) {
    GameObject& background = Background();
    Seconds(1);
    // The speed is 45 units a second, so from its rest at 7 the background stands at -38 after one
    // second.
    EXPECT_NEAR(Y(background), 7 - 45, 0.01f);
    EXPECT_FLOAT_EQ(background.GetComponent<RectTransform>()->AnchoredPosition().x, 5);

    // A full lap takes 1000 / 45, about 22.2 seconds, and one of them has already passed.
    Seconds(1000.0 / 45 - 1);
    const float down = 7 - Y(background);
    // Frame steps may end the lap just before or just after the jump, leaving down near 1000 or
    // near 0. Taking the smaller distance accepts both.
    EXPECT_LT(std::min(down, 1000 - down), 0.05f);  // at rest, or a hair before the jump

    // Half a second moves it some 22 units away from rest, so that disabling has something to
    // undo.
    Seconds(0.5);
    background.GetComponent<UI_ScrollBG>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(Y(background), 7);
}

TEST_F(ScrollBGTest, WithoutItsCopyItSaysWhatItNeedsEveryFrameAndStartsOnceTheCopyIsThere) {
    engine::LogCapture log;
    GameObject& background = Background(false);
    const std::string message =
        "[UI_ScrollBG] 'Background' requires UI_ScrollBG/ScrollDummy with Image components.";
    // Adding the component may already log the message, so the per-frame count is measured from
    // here. The capture is set up before the background for the same reason.
    const int atCreation = log.Count(message);
    Frames(3);
    EXPECT_EQ(log.Count(message), atCreation + 3);
    EXPECT_FLOAT_EQ(Y(background), 7);

    // The component keeps looking for its copy, so one added later is picked up without enabling
    // it again: the messages stop and the background starts to move.
    UiDriver::CreateImage("ScrollDummy", background);
    Frames(3);
    EXPECT_EQ(log.Count(message), atCreation + 3);
    EXPECT_LT(Y(background), 7);
}

}  // namespace
}  // namespace quorbit
