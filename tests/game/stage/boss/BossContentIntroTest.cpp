// The boss intro on a real field: zoom out, drop, squash, hold and the return to the combat framing, its
// early ends and the camera given back.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/stage/boss/BossContentTest.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatViewportScale.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

using BossContentIntroTest = BossContentTest;

TEST_F(BossContentIntroTest, TheIntroZoomsOutDropsTheBossAndSettlesAtTheCombatFraming) {
    EnterBoss();
    ASSERT_TRUE(field_->BossContentIntroActive());
    TargetModel* boss = Boss();
    ASSERT_NE(BossView(), nullptr);
    EXPECT_FALSE(field_->Targets().IsSelectable(boss));
    EXPECT_FLOAT_EQ(content_->CameraBaseSize(), 8);
    const Vector3 player = PlayerPosition();
    const Vector3 landing = boss->Position();
    const Vector3 dropStart = ViewPosition();
    const Vector3 baseScale = ViewScale();
    EXPECT_FLOAT_EQ(dropStart.x, landing.x);
    // The fight stays held, so the intro's last state can be read after it.
    services_->switching = true;

    // The view waits above the view while the camera zooms out to 16, 45 percent of the way to the boss.
    ASSERT_TRUE(FramesUntil([&] { return ViewPosition().y < dropStart.y; }));
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 16);
    const Vector3 introCentre = player + (landing - player) * 0.45f;
    EXPECT_NEAR(CameraPosition().x, introCentre.x, 1e-3f);
    EXPECT_NEAR(CameraPosition().y, introCentre.y, 1e-3f);
    EXPECT_NEAR(dropStart.y - CameraPosition().y, 20.48f, 1e-3f);

    // The landing squash flattens the boss to 1.2 by 0.7 of its scale, then settles back.
    ASSERT_TRUE(FramesUntil([&] { return ViewScale().x > baseScale.x; }));
    EXPECT_NEAR(ViewPosition().x, landing.x, 1e-4f);
    EXPECT_NEAR(ViewPosition().y, landing.y, 1e-4f);
    float widest = 0, flattest = 2;
    ASSERT_TRUE(FramesUntil([&] {
        widest = std::max(widest, ViewScale().x / baseScale.x);
        flattest = std::min(flattest, ViewScale().y / baseScale.y);
        return ViewScaleIs(baseScale);
    }));
    EXPECT_NEAR(widest, 1.2f, 0.02f);
    EXPECT_NEAR(flattest, 0.7f, 0.02f);

    PlayIntro();
    EXPECT_FALSE(field_->BossContentIntroActive());
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12);
    ExpectNear(CameraPosition(), {player.x, player.y + 0.44f * 12, -10}, 1e-3f);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 8.0f / 12.0f);
    float cellWidth = 0, cellHeight = 0;
    EXPECT_TRUE(FormationCellGeometry::TryResolveCellSize(cellWidth, cellHeight));
    // Back at its logical place, drawn there and in play.
    ExpectNear(boss->Position(), landing);
    ExpectNear(ViewPosition(), {landing.x, landing.y, ViewPosition().z});
    ExpectNear(boss->AimPosition(), landing);
    EXPECT_TRUE(ViewScaleIs(baseScale));
    EXPECT_TRUE(field_->Targets().IsSelectable(boss));
    EXPECT_FLOAT_EQ(content_->Strafe().TargetX, landing.x);
    EXPECT_FLOAT_EQ(content_->Strafe().TargetY, landing.y);
}

TEST_F(BossContentIntroTest, TheCameraReturnsAfterTheHoldOrAtOnceWithoutOne) {
    struct Case {
        const char* name;
        const char* camera;
        // Frames from the one the squash settles in to the one the camera starts back in.
        int minFrames, maxFrames;
    };
    const Case cases[] = {
        {"Held", "{}", 8, 9},  // 0.12 s
        {"NoHold", R"({"_bossIntroHoldDuration": 0})", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild(std::string(R"({"_layout": {}, "_flow": {}, "_pool": {}, "_airShooter": {}, "_visual": {}, "_camera": )") +
                c.camera + "}");
        EnterBoss();
        const Vector3 baseScale = ViewScale();
        ASSERT_TRUE(FramesUntil([&] { return !ViewScaleIs(baseScale); }));
        ASSERT_TRUE(FramesUntil([&] { return ViewScaleIs(baseScale); }));
        int frames = 0;
        while (camera_->orthographicSize >= 16 && frames < 60) {
            Frame();
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        PlayIntro();
        EXPECT_FLOAT_EQ(camera_->orthographicSize, 12);
    }
}

TEST_F(BossContentIntroTest, ARestartDuringTheDropGivesTheCameraBackAndPlaysTheIntroAgain) {
    EnterBoss();
    const float dropStartY = ViewPosition().y;
    ASSERT_TRUE(FramesUntil([&] { return ViewPosition().y < dropStartY; }));
    Frames(3);

    // The new stage is prepared at once and its intro starts from the size given back.
    field_->RestartStage(BossStage());
    ASSERT_TRUE(field_->BossContentIntroActive());
    EXPECT_FLOAT_EQ(content_->CameraBaseSize(), 8);
    EXPECT_LT(camera_->orthographicSize, 8.5f);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
    PlayIntro();
    // From the size it was given back, not the zoomed one.
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12);
    EXPECT_TRUE(field_->Targets().IsSelectable(Boss()));
}

TEST_F(BossContentIntroTest, AnIntroCutShortLeavesTheBossDrawnAtItsPlaceAndInPlay) {
    EnterBoss();
    const float dropStartY = ViewPosition().y;
    ASSERT_TRUE(FramesUntil([&] { return ViewPosition().y < dropStartY; }));
    const Vector3 baseScale = ViewScale();
    Frames(3);
    ASSERT_GT(ViewPosition().y, Boss()->Position().y);

    // Without a player the intro ends at its next step, and the field cancels it.
    actors_->player.reset();
    Frame();
    EXPECT_FALSE(field_->BossContentIntroActive());
    EXPECT_TRUE(field_->Targets().IsSelectable(Boss()));
    EXPECT_TRUE(ViewScaleIs(baseScale));
    ExpectNear(ViewPosition(), {Boss()->Position().x, Boss()->Position().y, ViewPosition().z});
    // The zoom stays until the camera is restored.
    EXPECT_TRUE(content_->CameraApplied());
    content_->RestoreBossContentCamera();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 8);
}

TEST_F(BossContentIntroTest, OnlyABossContentThatChasesPlaysTheIntro) {
    struct Case {
        const char* name;
        ContentType content;
        bool chases;
        bool plays;
    };
    const Case cases[] = {
        {"BossThatChases", ContentType::Boss, true, true},
        {"BossThatWanders", ContentType::Boss, false, false},
        {"NotTheBoss", ContentType::Invasion, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        targetServices_->bossChase = c.chases;
        Enter(BossStage(), c.content);
        EXPECT_EQ(content_->ShouldPlayBossContentIntro(), c.plays);
        EXPECT_EQ(field_->BossContentIntroActive(), c.plays);
        EXPECT_EQ(content_->CameraApplied(), c.plays);
        TearDown();
    }
}

TEST_F(BossContentIntroTest, LeavingGivesTheZoomBackOnce) {
    EnterBoss();
    PlayIntro();
    ASSERT_FLOAT_EQ(camera_->orthographicSize, 12);

    field_->OnExit();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 8);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
    float cellWidth = 0, cellHeight = 0;
    EXPECT_FALSE(FormationCellGeometry::TryResolveCellSize(cellWidth, cellHeight));

    // Nothing to give back a second time: another mode's camera stays as it is.
    camera_->orthographicSize = 10;
    CombatViewportScale::Configure(8, 10);
    content_->RestoreBossContentCamera();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 10);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 0.8f);
}

}  // namespace
}  // namespace quorbit
