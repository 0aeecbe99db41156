#include "stage/follow/StageFieldCameraFollow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"
#include "game/stage/StageFieldTest.h"
#include "game/stage/backdrop/BoundsBackdrop.h"
#include "support/ExpectVector.h"
#include "world/camera/StageFieldCameraController.h"
#include "world/combat/CombatViewportScale.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// The field plays with the real follow; the player is placed by hand. A 1080 x 1920 screen: the view at
// size 8 is 4.5 wide and 8 high each side, and the player's anchor (0.5, 0.28) puts the camera 0.44 of
// the view's height above the player.
class StageFieldCameraFollowTest : public StageFieldTest {
protected:
    void SetUp() override {
        StageFieldTest::SetUp();
        follow_ = std::make_shared<StageFieldCameraFollow>(*field_);
        field_->SetCameraFollow(follow_);
    }

    void EnterWithPlayerAt(ContentType content, StageFieldLayout layout, Vector3 player) {
        Enter(StageOf(layout, 3), content);
        actors_->player->Position = player;
    }
    Vector3 CameraPosition() const { return camera_->GetTransform().Position(); }
    void FollowFor(float seconds) const {
        for (float t = 0; t < seconds; t += 0.1f) follow_->Follow(0.1f);
    }
    std::shared_ptr<StageFieldCameraFollow> follow_;
};

TEST_F(StageFieldCameraFollowTest, EachContentFollowsByItsOwnRule) {
    const Vector3 player{1, -2, 0};
    const Vector3 aim = player + Vector3{4, 0, 0};
    struct Case {
        const char* name;
        ContentType content;
        StageFieldLayout layout;
        Vector3 placed;  // at once, without a lead
        Vector3 led;     // settled with the player aiming at aim
    };
    const Case cases[] = {
        // The path rules ignore the aim: a vertical path stays at x 0, a circular one on the player.
        {"IdleAirShooter", ContentType::Idle, StageFieldLayout::Column, {0, 1.52f, -10}, {0, 1.52f, -10}},
        {"IdleCircular", ContentType::Idle, StageFieldLayout::Circular, {1, -2, -10}, {1, -2, -10}},
        {"Challenge", ContentType::Challenge, StageFieldLayout::Column, {0, 1.52f, -10}, {0, 1.52f, -10}},
        // A quarter of the way to the aim, within 0.12 of the view's width (1.08 here).
        {"Boss", ContentType::Boss, StageFieldLayout::Column, {1, 1.52f, -10}, {2, 1.52f, -10}},
        // The invasion holds the player in the middle of the gameplay band.
        {"Invasion", ContentType::Invasion, StageFieldLayout::Column, {1, -2, -10}, {2, -2, -10}},
        // Zoomed out to 12: the anchor sits 0.44 x 12 below the centre.
        {"MilkyWay", ContentType::MilkyWay, StageFieldLayout::Column, {1, 3.28f, -10}, {2, 3.28f, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterWithPlayerAt(c.content, c.layout, player);
        actors_->attackAim = aim;

        follow_->FollowImmediate();
        ExpectNear(CameraPosition(), c.placed, 1e-4f);
        FollowFor(5);
        ExpectNear(CameraPosition(), c.led, 1e-3f);
        TearDown();
    }
}

TEST_F(StageFieldCameraFollowTest, ALostAimHoldsTheLeadForItsReleaseDelay) {
    EnterWithPlayerAt(ContentType::Boss, StageFieldLayout::Column, {0, 0, 0});
    actors_->attackAim = Vector3{20, 0, 0};
    FollowFor(5);
    ExpectNear(CameraPosition(), {1.08f, 3.52f, -10}, 1e-3f);

    actors_->attackAim.reset();
    follow_->Follow(0.3f);
    EXPECT_FLOAT_EQ(field_->CameraController().CombatLeadOffset().x, 1.08f);
    follow_->Follow(0.1f);
    EXPECT_EQ(field_->CameraController().CombatLeadOffset(), Vector3::Zero());
    FollowFor(5);
    ExpectNear(CameraPosition(), {0, 3.52f, -10}, 1e-3f);
}

TEST_F(StageFieldCameraFollowTest, NothingMovesWithoutAPlayerOrACamera) {
    field_->Initialize(ContentType::Boss);
    camera_->GetTransform().SetPosition({3, 4, -10});
    follow_->FollowImmediate();
    follow_->Follow(0.1f);
    EXPECT_EQ(CameraPosition(), Vector3(3, 4, -10));

    EnterWithPlayerAt(ContentType::Boss, StageFieldLayout::Column, {5, 5, 0});
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();
    follow_->FollowImmediate();
    follow_->Follow(0.1f);
}

TEST_F(StageFieldCameraFollowTest, TheBossArenaKeepsItsViewOnTheBackdrop) {
    struct Case {
        const char* name;
        ContentType content;
        engine::Rect bounds;
        Vector3 expected;
    };
    const Case cases[] = {
        {"WiderThanTheView", ContentType::Boss, {-20, -30, 40, 60}, {15.5f, 3.52f, -10}},
        {"NarrowerThanTheView", ContentType::Boss, {2, -30, 6, 60}, {5, 3.52f, -10}},
        {"LowerThanTheView", ContentType::Boss, {-20, -4, 40, 10}, {15.5f, 1, -10}},
        {"NotTheBoss", ContentType::Invasion, {2, -30, 6, 60}, {18, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BoundsBackdrop::Ship(assets_);
        EnterWithPlayerAt(c.content, StageFieldLayout::Column, {18, 0, 0});
        ASSERT_NE(BoundsBackdrop::Of(*field_), nullptr);
        BoundsBackdrop::Of(*field_)->bounds = c.bounds;

        follow_->FollowImmediate();
        ExpectNear(CameraPosition(), c.expected, 1e-4f);
        TearDown();
    }
}

TEST_F(StageFieldCameraFollowTest, TheMilkyWayZoomsOutOnceAndLeavesAtLeastTheTunedSize) {
    struct Case {
        float sizeBefore;
        float zoomed;
        float restored;
    };
    for (const Case c : {Case{10, 15, 10}, Case{5, 12, 8}}) {
        SCOPED_TRACE(c.sizeBefore);
        SetUp();
        camera_->orthographicSize = c.sizeBefore;
        Enter(StageOf(StageFieldLayout::Column, 3), ContentType::MilkyWay);
        // Applied on entering and again at the stage's set-up: still one zoom.
        EXPECT_FLOAT_EQ(camera_->orthographicSize, c.zoomed);
        EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1 / 1.5f);
        field_->RestartStage(StageOf(StageFieldLayout::Column, 3));
        while (field_->IsPreparing()) Frame();
        EXPECT_FLOAT_EQ(camera_->orthographicSize, c.zoomed);

        FormationCellGeometry::CaptureGrid(camera_, 0, 1, 0, 1, 4, 4, 0);
        field_->OnExit();
        EXPECT_FLOAT_EQ(camera_->orthographicSize, c.restored);
        EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
        float width = 0, height = 0;
        EXPECT_FALSE(FormationCellGeometry::TryResolveCellSize(width, height));
        TearDown();
    }
}

TEST_F(StageFieldCameraFollowTest, OnlyTheMilkyWayZoomsAndDestroyingItsFieldUndoesTheZoom) {
    Enter(StageOf(StageFieldLayout::Column, 3), ContentType::Boss);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 8);
    field_->OnExit();

    Enter(StageOf(StageFieldLayout::Column, 3), ContentType::MilkyWay);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12);
    engine::SceneGraph::Destroy(&field_->GetGameObject());
    Frame();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 8);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
}

TEST_F(StageFieldCameraFollowTest, TheCameraKeepsRealTimeWhileTheIdleBoostSpeedsUpPlay) {
    services_->multiplier = 2;
    Enter(StageOf(StageFieldLayout::Circular, 3));
    const Vector3 start = CameraPosition();
    Frame(0.125);
    const Vector3 player = actors_->player->Position;
    ASSERT_NE(player, start);  // the player walked to its target

    // The same rule on a second camera, with the frame's own time and with the boosted one.
    engine::Camera& twin = engine::GameObject::Create("Twin").AddComponent<engine::Camera>();
    twin.orthographic = true;
    twin.orthographicSize = 8;
    const auto followed = [&](float dt) {
        twin.GetTransform().SetPosition(start);
        StageFieldCameraController().Follow(&twin, player, field_->CameraPath(), dt);
        return twin.GetTransform().Position();
    };
    ExpectNear(CameraPosition(), followed(0.125f), 1e-5f);
    EXPECT_GT((followed(0.25f) - CameraPosition()).Magnitude(), 1e-3f);
}

}  // namespace
}  // namespace quorbit
