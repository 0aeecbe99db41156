// The boss's strafe in a fight: where it may stand, which way it hops, the pause after each hop, and the
// hops and pauses as the field plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/scene/SceneGraph.h"
#include "framework/ads/BannerViewportLayout.h"
#include "game/stage/boss/BossContentTest.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;

class BossChaseTest : public BossContentTest {
protected:
    // The boss stage after its intro, with the fight held unless asked to play.
    void EnterFight() {
        EnterBoss();
        services_->switching = true;
        PlayIntro();
    }
    // The hop chosen first from the position, with the random source at the seed.
    const BossStrafeState& FirstHop(Vector3 boss, int seed) {
        random_.SetSeed(seed);
        content_->ResetBossChaseMotion();
        content_->UpdateBossStrafeDecision(boss, 0.01f);
        return content_->Strafe();
    }
};

TEST_F(BossChaseTest, TheBossStandsInsideTheViewOrTheBackdropAndTheGameplayBand) {
    BoundsBackdrop::Ship(assets_);
    EnterFight();
    const Vector3 at = Boss()->Position();
    const Vector3 camera = CameraPosition();  // size 12: 6.75 either side, 12 above and below
    const Vector2 inset = content_->BossContentVisualExtents() + Vector2{0.65f, 0.65f};
    struct Case {
        const char* name;
        std::optional<engine::Rect> backdrop;
        float bannerPixels;
        BossAxisBounds x, y;
    };
    const BossAxisBounds viewY{camera.y - 12 + inset.y, camera.y + 12 - inset.y};
    const Case cases[] = {
        {"View", std::nullopt, 0, {camera.x - 6.75f + inset.x, camera.x + 6.75f - inset.x}, viewY},
        {"Backdrop", engine::Rect{-10, -30, 20, 60}, 0, {-10 + inset.x, 10 - inset.x}, viewY},
        {"NarrowBackdrop", engine::Rect{2, -30, 3, 60}, 0, {3.5f, 3.5f}, viewY},
        // A banner a tenth of the screen high raises the bottom of play by 2.4.
        {"Banner", std::nullopt, 192, {camera.x - 6.75f + inset.x, camera.x + 6.75f - inset.x},
         {camera.y - 9.6f + inset.y, viewY.Max}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        halvicorn::BannerViewportLayout::Show(c.bannerPixels);
        Backdrop()->bounds = c.backdrop;
        const BossAxisBounds x = content_->BossScreenXBounds(at);
        const BossAxisBounds y = content_->BossScreenYBounds(at);
        EXPECT_NEAR(x.Min, c.x.Min, 1e-3f);
        EXPECT_NEAR(x.Max, c.x.Max, 1e-3f);
        EXPECT_NEAR(y.Min, c.y.Min, 1e-3f);
        EXPECT_NEAR(y.Max, c.y.Max, 1e-3f);
    }

    // Without a camera: 3 either side of the origin and 2 above and below the boss.
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();
    const BossAxisBounds x = content_->BossScreenXBounds(at);
    const BossAxisBounds y = content_->BossScreenYBounds(at);
    EXPECT_EQ(x.Min, -3);
    EXPECT_EQ(x.Max, 3);
    EXPECT_FLOAT_EQ(y.Min, at.y - 2);
    EXPECT_FLOAT_EQ(y.Max, at.y + 2);
    // A hop under way is kept inside the bounds where the boss stands, not those where it heads.
    const BossStrafeState& strafe = FirstHop(at, 1);
    ASSERT_TRUE(strafe.PauseAfterMovePending);
    content_->UpdateBossStrafeDecision(at + Vector3{0, 10, 0}, 0.01f);
    EXPECT_TRUE(strafe.PauseAfterMovePending);
    EXPECT_FLOAT_EQ(strafe.TargetY, at.y + 8);
}

TEST_F(BossChaseTest, TooFarOrTooCloseTheHopLeadsToOrAwayFromThePlayer) {
    const BossAxisBounds band{-20, 20};
    struct Case {
        const char* name;
        Vector3 boss, player;
        Vector2 direction;
    };
    const Case cases[] = {
        {"Far", {0, 0, 0}, {-10, -3, 0}, {-1, -1}},
        {"FarOnTheSameHeight", {0, 0, 0}, {9, 0, 0}, {1, 1}},
        {"Close", {0, 0, 0}, {1, 1.5f, 0}, {-1, -1}},
        {"OnThePlayer", {0, 0, 0}, {0, 0, 0}, {1, 1}},
        // Within half a cell of an edge the hop leads back in, whatever the player.
        {"CloseUnderTheTop", {0, 19.6f, 0}, {0, 19, 0}, {1, -1}},
        {"FarAboveTheBottom", {0, -19.6f, 0}, {0, -9, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 direction = content_->BossHopDirection(c.boss, c.player, band, band, {1, 1});
        EXPECT_EQ(direction.x, c.direction.x);
        EXPECT_EQ(direction.y, c.direction.y);
    }
}

TEST_F(BossChaseTest, InRangeTheHopHeadsForTheMiddleWithRandomFlipsAndShapes) {
    const BossAxisBounds band{-20, 20};
    // Left of the middle and below it, 4 cells above the player.
    const Vector3 boss{-5, -5, 0};
    const Vector3 player{-5, -9, 0};
    constexpr int Seeds = 400;
    int sideways = 0, vertical = 0, rightwards = 0, upwards = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        random_.SetSeed(seed);
        const Vector2 d = content_->BossHopDirection(boss, player, band, band, {1, 1});
        sideways += d.y == 0 ? 1 : 0;
        vertical += d.x == 0 ? 1 : 0;
        rightwards += d.x > 0 ? 1 : 0;
        upwards += d.y > 0 ? 1 : 0;
    }
    const auto share = [](int count) { return static_cast<float>(count) / Seeds; };
    EXPECT_NEAR(share(sideways), 0.15f, 0.05f);
    EXPECT_NEAR(share(vertical), 0.15f, 0.05f);
    // Towards the middle unless flipped (35 percent), of the hops that move on that axis.
    EXPECT_NEAR(share(rightwards), 0.65f * 0.85f, 0.06f);
    EXPECT_NEAR(share(upwards), 0.65f * 0.85f, 0.06f);

    // At the bottom edge every hop leads up.
    for (int seed = 0; seed < 50; ++seed) {
        random_.SetSeed(seed);
        EXPECT_EQ(content_->BossHopDirection({-5, -19.7f, 0}, {-5, -15, 0}, band, band, {1, 1}).y, 1);
    }
}

TEST_F(BossChaseTest, AHopGoesFourToSixCells) {
    // Room on every side: a wide view and backdrop, cells of 0.5, the player a cell below the boss, so that
    // every hop leads up and right away from it, unclamped.
    BoundsBackdrop::Ship(assets_);
    EnterFight();
    Backdrop()->bounds = engine::Rect{-500, -500, 1000, 1000};
    camera_->orthographicSize = 200;
    FormationCellGeometry::CaptureWorldGrid({0, 0}, 5, 5, 0.5f);
    const Vector3 boss = Boss()->Position();
    actors_->player->Position = boss - Vector3{0, 0.5f, 0};
    float shortest = 10, longest = 0;
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        const BossStrafeState& strafe = FirstHop(boss, seed);
        const Vector3 hop = Vector3{strafe.TargetX, strafe.TargetY, boss.z} - boss;
        EXPECT_NEAR(hop.x, hop.y, 1e-4f);
        const float cells = hop.x / 0.5f;
        EXPECT_GE(cells, 4 - 1e-4f);
        EXPECT_LE(cells, 6 + 1e-4f);
        shortest = std::min(shortest, cells);
        longest = std::max(longest, cells);
    }
    EXPECT_LT(shortest, 4.3f);
    EXPECT_GT(longest, 5.7f);
}

TEST_F(BossChaseTest, AHopEndsInAPauseOfOnePointEightToTwoPointEightSeconds) {
    EnterFight();
    const Vector3 boss = Boss()->Position();
    float shortest = 10, longest = 0;
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        const BossStrafeState& strafe = FirstHop(boss, seed);
        ASSERT_TRUE(strafe.PauseAfterMovePending);
        const Vector3 there{strafe.TargetX, strafe.TargetY, boss.z};
        ASSERT_GT((there - boss).Magnitude(), 0.05f);
        // Still on the way: nothing changes but the clocks.
        content_->UpdateBossStrafeDecision(boss, 0.01f);
        EXPECT_TRUE(strafe.PauseAfterMovePending);
        EXPECT_EQ(strafe.TargetX, there.x);

        content_->UpdateBossStrafeDecision(there + Vector3{0.03f, 0, 0}, 0.01f);
        EXPECT_FALSE(strafe.PauseAfterMovePending);
        EXPECT_FLOAT_EQ(strafe.TargetX, there.x + 0.03f);
        const float pause = strafe.PauseTimer;
        EXPECT_GE(pause, 1.8f);
        EXPECT_LE(pause, 2.8f);
        EXPECT_EQ(strafe.DecisionTimer, pause);
        shortest = std::min(shortest, pause);
        longest = std::max(longest, pause);

        // The next hop waits the pause out.
        float waited = 0;
        while (!strafe.PauseAfterMovePending && waited < 5) {
            content_->UpdateBossStrafeDecision(there, 0.05f);
            waited += 0.05f;
        }
        EXPECT_NEAR(waited, pause, 0.051f);
    }
    EXPECT_LT(shortest, 2.0f);
    EXPECT_GT(longest, 2.6f);
}

TEST_F(BossChaseTest, InTheFightTheBossHopsAndPausesInsideTheBand) {
    EnterFight();
    services_->switching = false;
    TargetModel* boss = Boss();
    constexpr float Dt = 1.0f / 60;
    std::vector<float> pauses;
    int stillFrames = 0;
    int moves = 0;
    Vector3 previous = boss->Position();
    for (int frame = 0; frame < 900; ++frame) {
        Frame();
        const Vector3 now = boss->Position();
        const BossAxisBounds x = content_->BossScreenXBounds(now);
        const BossAxisBounds y = content_->BossScreenYBounds(now);
        ASSERT_GE(now.x, x.Min - 1e-4f);
        ASSERT_LE(now.x, x.Max + 1e-4f);
        ASSERT_GE(now.y, y.Min - 1e-4f);
        ASSERT_LE(now.y, y.Max + 1e-4f);
        EXPECT_LE(std::fabs(now.x - previous.x), BossContent::StrafeMaxSpeed * Dt * 1.01f);
        EXPECT_LE(std::fabs(now.y - previous.y), BossContent::StrafeMaxSpeed * Dt * 1.01f);
        if (now == previous) {
            ++stillFrames;
        } else {
            if (stillFrames > 0 && moves > 0) pauses.push_back(static_cast<float>(stillFrames) * Dt);
            stillFrames = 0;
            ++moves;
        }
        previous = now;
    }
    ASSERT_GE(pauses.size(), 2u);
    for (const float pause : pauses) {
        EXPECT_GE(pause, 1.8f - Dt);
        EXPECT_LE(pause, 2.8f + 2 * Dt);
    }
    // The hit queries find the boss where it went.
    EXPECT_EQ(field_->Nearest(boss->Position(), {}, 0.25f), boss);
}

}  // namespace
}  // namespace quorbit
