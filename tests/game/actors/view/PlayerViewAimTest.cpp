/*
 * Checks how a player view turns its parts towards an aim target and a steering direction. The
 * callbacks given to the view are asked again as frames run, so a test changes a local variable
 * and runs more frames to see the figure react. Angles are local to the parent part, which means
 * that a part can turn against its parent to stay upright in the world. Run takes a number of
 * frames, sixty to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PlayerViewFixture.h"
#include "engine/math/Mathf.h"

namespace quorbit {
namespace {

using engine::Vector3;

class PlayerViewAimTest : public testing_view::PlayerViewFixture {
protected:
    // The point one unit away whose heading (0 up the screen, counter-clockwise) is the angle.
    static Vector3 Toward(float degrees) {
        // The 90 degrees turn a heading measured from straight up into the usual angle from the x
        // axis: heading 0 gives (0, 1) and heading 90 gives (-1, 0).
        const float radians = (degrees + 90) * engine::Mathf::kDeg2Rad;
        return {std::cos(radians), std::sin(radians), 0};
    }
    static void Aim(PlayerView& view, const Vector3& target, std::function<float()> speed = nullptr,
                    std::function<bool()> allow = nullptr) {
        // The target is held by reference, so a test can move it after binding. It must be a
        // variable that lives as long as the view runs, not a temporary.
        view.BindAim([] { return true; }, [&target] { return target; }, std::move(speed), std::move(allow));
    }
    static bool Upright(const PlayerView& view) {
        // The comparison is exact, so a part still easing back by a fraction of a degree does not
        // count as upright.
        for (const char* part : {"View", "Player_Cat", "Player_Face"})
            if (Part(view, part).GetTransform().LocalRotation() != engine::Quaternion::Identity()) return false;
        return true;
    }
};

TEST_F(PlayerViewAimTest, ACompanionTurnsOnlyWhileItIsAllowedTo) {
    const Vector3 target{5, 0, 0};
    bool allowed = false;
    // A companion without a permission callback behaves like one whose callback says no: neither
    // turns.
    for (const bool withPermission : {false, true}) {
        SCOPED_TRACE(withPermission);
        PlayerView& view = Companion();
        Aim(view, target, nullptr, withPermission ? std::function<bool()>([&] { return allowed; }) : nullptr);
        Run(view, 60);
        EXPECT_TRUE(Upright(view));
    }
    PlayerView& view = Companion();
    Aim(view, target, nullptr, [&] { return allowed; });
    allowed = true;
    Run(view, 120);
    // A target on the right is heading -90, as headings grow counter-clockwise from up.
    EXPECT_NEAR(LocalAngle(view, "View"), -90, 0.5f);
    allowed = false;
    // A single frame is enough, so losing the permission resets the companion at once instead of
    // easing it back.
    Run(view, 1);
    EXPECT_TRUE(Upright(view));
}

TEST_F(PlayerViewAimTest, TheMountFollowsTheTargetAndTheCatAndFaceTheSteering) {
    PlayerView& view = Player();
    const Vector3 target{5, 0, 0};
    bool steering = true;
    // The main player ignores the permission to turn.
    Aim(view, target, nullptr, [] { return false; });
    view.BindManualMoveDirection([&] { return steering; }, [] { return Vector3{0, 2, 0}; });
    Run(view, 120);
    EXPECT_NEAR(LocalAngle(view, "View"), -90, 0.5f);
    // The mount is turned by -90 and the steering points up, so the cat needs +90 against it to
    // have world heading 0. The face is already in line with the cat and stays at 0.
    EXPECT_NEAR(LocalAngle(view, "Player_Cat"), 90, 0.5f);  // upright in the world
    EXPECT_NEAR(LocalAngle(view, "Player_Face"), 0, 0.5f);

    // The face trails the cat when the steering lets go and both follow the aim.
    steering = false;
    Run(view, 6);
    // Six frames are a tenth of a second, short enough to catch the face still lagging behind the
    // cat.
    EXPECT_GT(LocalAngle(view, "Player_Face"), 1);
    Run(view, 120);
    EXPECT_NEAR(LocalAngle(view, "View"), -90, 0.5f);
    EXPECT_NEAR(LocalAngle(view, "Player_Cat"), 0, 0.5f);
    EXPECT_NEAR(LocalAngle(view, "Player_Face"), 0, 0.5f);
}

TEST_F(PlayerViewAimTest, VectorsNoLongerThanAHundredthCountAsAbsentAndTheFigureRelaxes) {
    PlayerView& view = Player();
    Vector3 target{-5, 0, 0};
    Aim(view, target);
    Run(view, 120);
    ASSERT_NEAR(LocalAngle(view, "View"), 90, 0.5f);

    // A length of exactly 0.01 still counts as no target; 0.011 further down is the first tested
    // length that turns the figure again.
    target = {-0.01f, 0, 0};
    view.BindManualMoveDirection([] { return true; }, [] { return Vector3{0.01f, 0, 0}; });
    Run(view, 6);
    // Without a target the mount goes back gradually: after a tenth of a second it has left 90 but
    // has not yet fallen to 80.
    const float easing = LocalAngle(view, "View");
    EXPECT_LT(easing, 89);
    EXPECT_GT(easing, 80);  // at most 120 degrees a second
    Run(view, 120);
    EXPECT_NEAR(LocalAngle(view, "View"), 0, 0.5f);
    EXPECT_NEAR(LocalAngle(view, "Player_Cat"), 0, 0.5f);

    target = {-0.011f, 0, 0};
    Run(view, 60);
    EXPECT_NEAR(LocalAngle(view, "View"), 90, 0.5f);
}

TEST_F(PlayerViewAimTest, TurningTakesTheShortWayAcrossTheBack) {
    PlayerView& view = Player();
    Vector3 target = Toward(170);
    Aim(view, target);
    Run(view, 120);
    ASSERT_NEAR(LocalAngle(view, "View"), 170, 0.5f);

    // From 170 to -170 is 20 degrees across the back but 340 degrees through the front.
    target = Toward(-170);
    Run(view, 1);
    // The Euler angle is read directly because it runs on past 180, where -170 reads as 190. After
    // one frame a value between 170.5 and 190 proves the short way, while the long way would give
    // less than 170.
    const float z = Part(view, "View").GetTransform().LocalRotation().EulerAngles().z;
    EXPECT_GT(z, 170.5f);
    EXPECT_LT(z, 190);
    Run(view, 120);
    EXPECT_NEAR(LocalAngle(view, "View"), -170, 0.5f);
    EXPECT_NEAR(LocalAngle(view, "Player_Cat"), 0, 0.5f);
    EXPECT_NEAR(LocalAngle(view, "Player_Face"), 0, 0.5f);
}

TEST_F(PlayerViewAimTest, ATurnSpeedOfZeroTurnsAtOneDegreeASecond) {
    struct Case {
        std::function<float()> speed;
        float least, most;  // degrees turned in one second
    };
    const Case cases[] = {
        {[] { return 0.0f; }, 0.5f, 1.0f}, {nullptr, 89.5f, 90.5f},  // 540 degrees a second
    };
    for (const Case& c : cases) {
        PlayerView& view = Player();
        const Vector3 target{-5, 0, 0};
        Aim(view, target, c.speed);
        // Sixty frames are one second. A speed of 0 still turns the mount by up to one degree, so
        // it is raised to a minimum, while with no callback the 90 degrees are done well within
        // the second.
        Run(view, 60);
        EXPECT_GE(LocalAngle(view, "View"), c.least);
        EXPECT_LE(LocalAngle(view, "View"), c.most);
    }
}

}  // namespace
}  // namespace quorbit
