/*
 * Checks how a player view moves and squashes its parts. The weapon model's Fired event is raised
 * by hand, a few frames are stepped with a sync after each, and the parts' local positions and
 * scales are read back. A shot reaches the view only while its weapon model is bound, so the tests
 * bind before they fire.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PlayerViewFixture.h"
#include "actors/CompanionModel.h"
#include "actors/ShotVisual.h"

namespace quorbit {
namespace {

using engine::Vector3;

class PlayerViewMotionTest : public testing_view::PlayerViewFixture {
protected:
    void SetUp() override {
        PlayerViewFixture::SetUp();
        weapon_ = Weapon(WeaponType::Explode);
    }
    void Fire(Vector3 from, Vector3 to) const {
        weapon_->Fired.Raise(ShotVisual{.type = WeaponType::Explode, .origin = from, .target = to});
    }
    static Vector3 Mount(const PlayerView& view) { return Part(view, "View").GetTransform().LocalPosition(); }
    static Vector3 ScaleOf(const PlayerView& view, const char* part) {
        return Part(view, part).GetTransform().LocalScale();
    }

    std::shared_ptr<CompanionModel> weapon_;
};

TEST_F(PlayerViewMotionTest, AtRestTheFigureOnlyBobsUpAndDown) {
    PlayerView& view = Companion();
    float low = 1, high = -1;
    // 240 frames of 1/60 s make four seconds, long enough for the samples to come within 1e-3 of
    // both ends of the bob.
    for (int frame = 0; frame < 240; ++frame) {
        Run(view, 1);
        EXPECT_EQ(Mount(view).x, 0);
        low = std::min(low, Mount(view).y);
        high = std::max(high, Mount(view).y);
    }
    EXPECT_NEAR(low, -PlayerView::IdleBobAmplitude, 1e-3f);
    EXPECT_NEAR(high, PlayerView::IdleBobAmplitude, 1e-3f);
    EXPECT_EQ(ScaleOf(view, "View"), Vector3::One());
}

TEST_F(PlayerViewMotionTest, AShotKicksTheMountAwayFromItsTargetAndSquashesTheFigure) {
    PlayerView& view = Companion();
    view.BindWeaponModel(weapon_);
    Fire({0, 0, 0}, {10, 0, 0});
    // Three frames are 0.05 s, still inside the pulse. It widens x most on the mount and least on
    // the face, and flattens y.
    Run(view, 3);
    EXPECT_LT(Mount(view).x, -0.01f);
    const Vector3 mount = ScaleOf(view, "View"), cat = ScaleOf(view, "Player_Cat"), face = ScaleOf(view, "Player_Face");
    EXPECT_GT(mount.x, cat.x);
    EXPECT_GT(cat.x, face.x);
    EXPECT_GT(face.x, 1);
    EXPECT_LT(mount.y, cat.y);
    EXPECT_LT(face.y, 1);
    // The pulse is over after 0.18 s, the kick soon after.
    Run(view, 60);
    EXPECT_EQ(ScaleOf(view, "View"), Vector3::One());
    EXPECT_NEAR(Mount(view).x, 0, 1e-3f);

    // Unbound, shots no longer move it.
    view.BindWeaponModel(nullptr);
    Fire({0, 0, 0}, {10, 0, 0});
    Run(view, 3);
    EXPECT_NEAR(Mount(view).x, 0, 1e-3f);
}

TEST_F(PlayerViewMotionTest, TheKickIsTakenInTheTurnedMountsFrame) {
    PlayerView& view = Player();
    view.BindWeaponModel(weapon_);
    view.BindAim([] { return true; }, [] { return Vector3{-5, 0, 0}; }, nullptr, nullptr);
    Run(view, 120);  // the mount faces left: its x axis points up the screen
    ASSERT_NEAR(LocalAngle(view, "View"), 90, 0.5f);
    const float before = Mount(view).x;
    // The target lies along the turned mount's own x axis, so the kick away from it lowers x,
    // measured against the value before the shot.
    Fire({0, 0, 0}, {0, 10, 0});
    Run(view, 3);
    EXPECT_LT(Mount(view).x, before - 0.01f);
}

}  // namespace
}  // namespace quorbit
