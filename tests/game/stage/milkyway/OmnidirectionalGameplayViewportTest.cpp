/*
 * Checks how the on-screen band for omnidirectional play is computed and used. Bounds turns the
 * pixel safe area into viewport fractions and shrinks it on each side by the target's radius, and
 * IsTargetInside asks whether a target's position falls in that band. The fixture's camera and
 * screen give a view of known size, so a world radius converts to an exact fraction. The safe area
 * and the screen size are global engine state, so a test sets them before the call that reads
 * them.
 */
#include "stage/milkyway/OmnidirectionalGameplayViewport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageConfigTest.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// An orthographic camera of size 8 at (0, 0, -10) on a 1080 x 1920 screen: the view is 9 wide and 16 high.
class OmnidirectionalGameplayViewportTest : public StageConfigTest {
protected:
    void SetUp() override {
        StageConfigTest::SetUp();
        engine::GameObject& object = engine::GameObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        camera_ = &object.AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 8;
    }

    // The constructor takes the hit radius, while the combat radius is set afterwards. The two are
    // kept apart so that a case can make either one the larger.
    static std::shared_ptr<TargetModel> TargetAt(engine::Vector3 position, float hitRadius, float combatHitRadius) {
        auto target =
            std::make_shared<TargetModel>(BigNumber::FromLong(1), position, BigNumber{}, std::string{}, hitRadius);
        target->SetCombatHitRadius(combatHitRadius);
        return target;
    }

    engine::Camera* camera_ = nullptr;
};

TEST_F(OmnidirectionalGameplayViewportTest, TheBandIsTheSafeAreaShrunkByTheTargetsLargerRadius) {
    struct Case {
        const char* name;
        engine::Rect safeArea;  // pixels
        float hitRadius, combatHitRadius;
        engine::Rect bounds;
    };
    // In the second case the safe area is 0.1 to 0.9 on both axes. Taking 0.1 off each side leaves
    // x 0.2 and width 0.8 - 0.2 = 0.6; taking 0.05625 leaves y 0.15625 and height 0.8 - 0.1125 =
    // 0.6875. The third case swaps the radii and must give the same band. In the last, radius 10
    // exceeds half of either axis, so each shrinks to a point at 0.5 instead of getting a negative
    // size.
    const Case cases[] = {
        {"WholeScreenNoRadius", {0, 0, 1080, 1920}, 0, 0, {0, 0, 1, 1}},
        // 0.9 is 0.1 of the width and 0.05625 of the height.
        {"SafeAreaLessTheHitRadius", {108, 192, 864, 1536}, 0.9f, 0.2f, {0.2f, 0.15625f, 0.6f, 0.6875f}},
        {"CombatRadiusWhenLarger", {108, 192, 864, 1536}, 0.2f, 0.9f, {0.2f, 0.15625f, 0.6f, 0.6875f}},
        {"EmptyAxesCollapseToTheirMiddle", {108, 0, 864, 1920}, 10, 0, {0.5f, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSafeArea(c.safeArea);
        const engine::Rect bounds =
            OmnidirectionalGameplayViewport::Bounds(camera_, *TargetAt({}, c.hitRadius, c.combatHitRadius));
        // The fractions come from float divisions, hence a tolerance in place of exact equality.
        EXPECT_NEAR(bounds.x, c.bounds.x, 1e-5f);
        EXPECT_NEAR(bounds.y, c.bounds.y, 1e-5f);
        EXPECT_NEAR(bounds.width, c.bounds.width, 1e-5f);
        EXPECT_NEAR(bounds.height, c.bounds.height, 1e-5f);
    }
}

TEST_F(OmnidirectionalGameplayViewportTest, WithoutACameraOrAScreenTheBandIsTheWholeViewport) {
    engine::Screen::SetSafeArea({108, 192, 864, 1536});
    const auto target = TargetAt({}, 0.9f, 0);
    EXPECT_EQ(OmnidirectionalGameplayViewport::Bounds(nullptr, *target), (engine::Rect{0, 0, 1, 1}));
    // With no camera the band is the whole viewport, yet no target counts as inside it.
    EXPECT_FALSE(OmnidirectionalGameplayViewport::IsTargetInside(nullptr, *target));
    // A screen of size zero offers nothing to divide the safe area's pixels by, so the full
    // rectangle is expected although the camera is present.
    engine::Screen::SetSize(0, 0);
    EXPECT_EQ(OmnidirectionalGameplayViewport::Bounds(camera_, *target), (engine::Rect{0, 0, 1, 1}));
}

TEST_F(OmnidirectionalGameplayViewportTest, TheAimMustLieInFrontOfTheCameraWithinTheBandEdgesIncluded) {
    struct Case {
        const char* name;
        engine::Vector3 aim;
        bool inside;
    };
    // Radius 0.9 leaves x in [-3.6, 3.6] and y in [-7.1, 7.1].
    const Case cases[] = {
        {"Centre", {0, 0, 0}, true},
        {"OnTheRightEdge", {3.6f, 0, 0}, true},
        {"PastTheRightEdge", {3.61f, 0, 0}, false},
        {"OnTheTopEdge", {0, 7.1f, 0}, true},
        {"PastTheBottomEdge", {0, -7.11f, 0}, false},
        {"BehindTheCamera", {0, 0, -20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OmnidirectionalGameplayViewport::IsTargetInside(camera_, *TargetAt(c.aim, 0.9f, 0)), c.inside);
    }
}

}  // namespace
}  // namespace quorbit
