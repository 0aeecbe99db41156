// The core's self-driven interface motions: the loading spinner and the upward float, on unscaled time.
#include <gtest/gtest.h>

#include "core/ui/UILoadingSpinner.h"
#include "core/ui/UI_UpwardFloat.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;

class UnscaledUiMotionTest : public testing_support::EngineTest {
protected:
    // The scale is zeroed after the base setup, so scaled time adds nothing from frame to frame.
    // Movement seen in these tests can therefore come only from unscaled time.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetTimeScale(0);  // gameplay paused throughout
    }
};

TEST_F(UnscaledUiMotionTest, TheSpinnerTurnsThirtySixDegreesClockwiseInATenthOfASecond) {
    GameObject& object = GameObject::Create("Spinner");
    RectTransform& rect = RectTransform::Of(object);
    const Quaternion base = Quaternion::Euler(0, 0, 10);
    rect.SetLocalRotation(base);
    object.AddComponent<UILoadingSpinner>();
    Frame();  // starts
    // Taken after the starting frame, so anything that frame does to the rotation stays outside
    // the measured span.
    const Quaternion before = rect.LocalRotation();
    // Six frames at 60 Hz are 0.1 s, and a full turn per second gives 360 * 0.1 = 36 degrees.
    Frames(6);
    // The expected turn is applied on top of the sampled rotation, and the angle left between the
    // two must be about zero. A turn in the other direction would leave 72 degrees.
    EXPECT_NEAR(Quaternion::Angle(rect.LocalRotation(), before * Quaternion::Euler(0, 0, -36)), 0, 0.2f);
}

TEST_F(UnscaledUiMotionTest, TheUpwardFloatRisesToItsHeightAtHalfThePeriodAndRestsAtTheEnd) {
    GameObject& object = GameObject::Create("Icon");
    RectTransform& rect = RectTransform::Of(object);
    const Vector2 rest{10, 20};
    rect.SetAnchoredPosition(rest);
    object.AddComponent<UI_UpwardFloat>();
    // Times are absolute, counted from when the component is added: 0.8 is a quarter of the 3.2 s
    // period, 1.6 the half and 3.2 the end.
    const struct {
        double at;
        float up;
    } marks[] = {{0.8, 9}, {1.6, 18}, {3.2, 0}};
    double elapsed = 0;
    for (const auto& mark : marks) {
        // Only the difference to the previous mark is played, so the steps are 0.8, 0.8 and 1.6
        // seconds.
        Seconds(mark.at - elapsed);
        elapsed = mark.at;
        EXPECT_NEAR(rect.AnchoredPosition().x, rest.x, 1e-4f) << mark.at;
        EXPECT_NEAR(rect.AnchoredPosition().y, rest.y + mark.up, 0.01f) << mark.at;
    }

    // One second into the next period the icon is off its rest, so the exact match below shows
    // that disabling puts it back.
    Seconds(1);
    object.GetComponent<UI_UpwardFloat>()->SetEnabled(false);
    EXPECT_EQ(rect.AnchoredPosition(), rest);
}

TEST_F(UnscaledUiMotionTest, AnUpwardFloatMovedWhileDisabledBobsFromItsNewRestFromTheStartOfAPeriod) {
    GameObject& object = GameObject::Create("Icon");
    RectTransform& rect = RectTransform::Of(object);
    auto& bob = object.AddComponent<UI_UpwardFloat>();
    Seconds(1);
    bob.SetEnabled(false);
    const Vector2 moved{-40, 70};
    rect.SetAnchoredPosition(moved);
    bob.SetEnabled(true);
    // Compared before a frame runs: enabling alone must not shift the icon or bring back the old
    // rest.
    EXPECT_EQ(rect.AnchoredPosition(), moved);
    Seconds(0.8);  // a quarter period: half the height
    EXPECT_NEAR(rect.AnchoredPosition().x, moved.x, 1e-4f);
    // Had the first second still counted, the bob would stand at 1.8 s, just past its 1.6 s peak
    // and well above 9.
    EXPECT_NEAR(rect.AnchoredPosition().y, moved.y + 9, 0.01f);
}

}  // namespace
}  // namespace quorbit
