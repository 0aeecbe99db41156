/*
 * Plays an upgrade button's sweep image on unscaled time and checks its height, alpha and
 * visibility along the way. The fixture builds the button with its hidden image first and adds the
 * effect afterwards, and the tests then step through a sweep of about 0.46 seconds. Play starts or
 * restarts it from below, while Stop and disabling hide the image. Without the image or a parent
 * rect, Play leaves things as they are.
 */
#include "ui/decor/UI_UpgradeSweepEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Image.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

// A button 100 high carrying the sweep, with its 40-high image "imgUpgradeEffect", hidden.
class UI_UpgradeSweepEffectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetTimeScale(0);  // gameplay paused throughout
        GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        GameObject& button = UiDriver::CreateImage("Button", canvas, {0, 0}, {300, 100});
        GameObject& image = UiDriver::CreateImage("imgUpgradeEffect", button, {0, 0}, {300, 40});
        image_ = &image.AddComponent<halvicorn::UI_Image>();
        image.SetActive(false);
        sweep_ = &button.AddComponent<UI_UpgradeSweepEffect>();
        Frame();
    }

    float Y() const { return image_->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
    float Alpha() const { return image_->Color().a; }
    bool Shown() const { return image_->GetGameObject().ActiveSelf(); }

    halvicorn::UI_Image* image_ = nullptr;
    UI_UpgradeSweepEffect* sweep_ = nullptr;
};

TEST_F(UI_UpgradeSweepEffectTest, ASweepRisesThroughItsParentFullyVisibleBetweenItsFades) {
    sweep_->Play();
    EXPECT_TRUE(Shown());
    // Half the button's height plus half the image's, 50 + 20 = 70, puts the image just outside
    // the button: below it at -70 and above it at +70.
    EXPECT_FLOAT_EQ(Y(), -70);
    EXPECT_FLOAT_EQ(Alpha(), 0);

    const struct {
        double at;
        float alpha;
    } marks[] = {{0.1, 1}, {0.3, 1}};
    double elapsed = 0;
    for (const auto& mark : marks) {
        // Seconds advances by a span and not to a point in time, so the part already played is
        // taken off: 0.1 first, then 0.2.
        Seconds(mark.at - elapsed);
        elapsed = mark.at;
        EXPECT_NEAR(Alpha(), mark.alpha, 1e-4f) << mark.at;
        EXPECT_TRUE(Shown()) << mark.at;
    }
    // At 0.3 seconds the image is past the middle of the button and still fully visible.
    EXPECT_GT(Y(), 0);

    // Plays what is left of the 0.46 seconds plus 1/120 of a second, so that rounding in the frame
    // times cannot leave the sweep just short of its end.
    Seconds(0.46 - elapsed + 1.0 / 120);
    EXPECT_FLOAT_EQ(Y(), 70);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Shown());
}

TEST_F(UI_UpgradeSweepEffectTest, PlayDuringASweepRestartsItFromBelowAndStopOrDisableHidesIt) {
    sweep_->Play();
    Seconds(0.2);
    sweep_->Play();
    // The restart takes effect within Play, before a frame runs: back below the button and
    // transparent again.
    EXPECT_FLOAT_EQ(Y(), -70);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Seconds(0.2);
    EXPECT_NEAR(Alpha(), 1, 1e-4f);

    sweep_->Stop();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Stop leaves the image at the height it had reached. The height must not change afterwards,
    // which shows that the sweep has ended and is not just hidden.
    const float stoppedAt = Y();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Y(), stoppedAt);

    sweep_->Play();
    Seconds(0.2);
    sweep_->SetEnabled(false);
    EXPECT_FALSE(Shown());
    Seconds(0.5);
    EXPECT_FALSE(Shown());
}

TEST_F(UI_UpgradeSweepEffectTest, WithoutItsImageOrAParentRectPlayDoesNothing) {
    GameObject& bare = GameObject::Create("Bare");
    bare.AddComponent<UI_UpgradeSweepEffect>().Play();

    GameObject& orphanOwner = GameObject::Create("Owner");
    // This owner has the image but no RectTransform of its own, so there is no parent height to
    // sweep through and the image must stay hidden. The bare object above lacks the image as well.
    GameObject& image = GameObject::Create("imgUpgradeEffect", &orphanOwner);
    engine::RectTransform::Of(image);
    image.AddComponent<halvicorn::UI_Image>();
    image.SetActive(false);
    orphanOwner.AddComponent<UI_UpgradeSweepEffect>().Play();
    EXPECT_FALSE(image.ActiveSelf());
}

}  // namespace
}  // namespace quorbit
