// The invasion's camera and the free-moving player's room: the zoom, the start at the anchor, and the
// bounds every free-moving content keeps its player in.
#include <gtest/gtest.h>

#include <optional>

#include "engine/math/Rect.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"
#include "game/stage/backdrop/BoundsBackdrop.h"
#include "game/stage/invasion/InvasionTest.h"
#include "stage/InvasionMotion.h"
#include "support/ExpectVector.h"
#include "world/combat/CombatViewportScale.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Rect;
using engine::Vector3;

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.XMax(), expected.XMax(), 1e-4f);
    EXPECT_NEAR(actual.YMax(), expected.YMax(), 1e-4f);
}

bool GridCaptured() {
    float width = 0, height = 0;
    return FormationCellGeometry::TryResolveCellSize(width, height);
}

using InvasionCameraTest = InvasionTest;

TEST_F(InvasionCameraTest, TheInvasionZoomsOutOnceToTwiceItsSizeUntilItLeaves) {
    EnterWith(3);
    // Applied on entering and again at the stage's set-up: still one zoom, combat lengths halved.
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 16);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 0.5f);
    EXPECT_TRUE(GridCaptured());
    field_->RestartStage(
        StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, 3, false, 2, 0, false));
    while (field_->IsPreparing()) Frame();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 16);

    // Applied again over a size changed meanwhile: the size stays, only the combat scale follows it.
    camera_->orthographicSize = 20;
    invasion_->ApplyInvasionCameraZoom();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 20);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 0.4f);

    field_->OnExit();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 8);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
    EXPECT_FALSE(GridCaptured());
}

TEST_F(InvasionCameraTest, OtherContentsKeepTheirCamera) {
    EnterWith(3, ContentType::Boss);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 8);
    EXPECT_FLOAT_EQ(CombatViewportScale::WorldScale(), 1);
}

TEST_F(InvasionCameraTest, ThePlayerStartsAtTheAnchorOrWithoutACameraAtTheLayoutsStart) {
    camera_->GetTransform().SetPosition({3, 4, -10});
    EnterWith(3);
    testing_support::ExpectNear(Player().Position, {3, 4, field_->DefaultStartPosition().z});
    testing_support::ExpectNear(field_->StartPosition(), Player().Position);

    SetUp();
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();
    EnterWith(3);
    EXPECT_EQ(Player().Position, field_->DefaultStartPosition());
}

TEST_F(InvasionCameraTest, TheFreeMovingPlayerKeepsInsideTheViewAndInTheBossArenaOnTheBackdrop) {
    // The camera at (3, 4): the band is 0.12 to 0.88 across and the whole height, less the padding 0.65.
    const Rect invasionView = Rect::MinMax({-3.19f, -11.35f}, {9.19f, 19.35f});  // size 16
    const Rect view = Rect::MinMax({0.23f, -3.35f}, {5.77f, 11.35f});            // size 8
    struct Case {
        const char* name;
        ContentType content;
        std::optional<Rect> backdrop;
        Rect expected;
    };
    const Case cases[] = {
        {"Invasion", ContentType::Invasion, std::nullopt, invasionView},
        {"InvasionIgnoresTheBackdrop", ContentType::Invasion, Rect{2, -30, 3, 60}, invasionView},
        {"BossWithoutBackdrop", ContentType::Boss, std::nullopt, view},
        {"BossOnAWideBackdrop", ContentType::Boss, Rect{-20, -30, 40, 60}, view},
        // Narrower than the view: across, the backdrop's range less the padding.
        {"BossOnANarrowBackdrop", ContentType::Boss, Rect{2, -30, 3, 60},
         Rect::MinMax({2.65f, -3.35f}, {4.35f, 11.35f})},
        // Beside the view: no range is left, the camera's x clamped onto the backdrop stands for it.
        {"BossBesideTheBackdrop", ContentType::Boss, Rect{10, -30, 2, 60},
         Rect::MinMax({10.65f, -3.35f}, {10.65f, 11.35f})},
        {"MilkyWayIgnoresTheBackdrop", ContentType::MilkyWay, Rect{2, -30, 3, 60}, view},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.backdrop) BoundsBackdrop::Ship(assets_);
        camera_->GetTransform().SetPosition({3, 4, -10});
        EnterWith(3, c.content);
        if (c.backdrop) {
            ASSERT_NE(BoundsBackdrop::Of(*field_), nullptr);
            BoundsBackdrop::Of(*field_)->bounds = c.backdrop;
        }
        ExpectNear(invasion_->InvasionPlayerWorldBounds(0), c.expected);
        TearDown();
    }
}

TEST_F(InvasionCameraTest, WithoutACameraThePlayerKeepsNearTheStartOrOnTheBossBackdrop) {
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();
    EnterWith(3);
    const Vector3 start = field_->StartPosition();
    ExpectNear(invasion_->InvasionPlayerWorldBounds(0),
               Rect::MinMax({start.x - 4, start.y - 6}, {start.x + 4, start.y + 6}));

    // The backdrop is built under a camera, which is gone afterwards.
    SetUp();
    BoundsBackdrop::Ship(assets_);
    EnterWith(3, ContentType::Boss);
    BoundsBackdrop::Of(*field_)->bounds = Rect{2, -30, 3, 60};
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();
    ExpectNear(invasion_->InvasionPlayerWorldBounds(0), Rect::MinMax({2.65f, -29.35f}, {4.35f, 29.35f}));

    // A backdrop narrower than the padding on both sides holds the player on its middle line.
    BoundsBackdrop::Of(*field_)->bounds = Rect{2, -30, 1, 60};
    const Rect narrow = invasion_->InvasionPlayerWorldBounds(0);
    ExpectNear(narrow, Rect::MinMax({2.5f, -29.35f}, {2.5f, 29.35f}));
    EXPECT_FLOAT_EQ(InvasionMotion::MovePlayerManually({9, 0, 0}, {9, 0, 0}, 1, 0.1f, narrow).x, 2.5f);
}

}  // namespace
}  // namespace quorbit
