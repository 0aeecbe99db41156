// The free-moving contents' target queries that the milky-way content answers for the air shooter: full
// visibility in the gameplay band and below the invasion's targetable top, the nearest target in play,
// and the attack target.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/stage/milkyway/MilkyWayTest.h"
#include "world/camera/StageCameraView.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;

class MilkyWayQueriesTest : public MilkyWayTest {};

TEST_F(MilkyWayQueriesTest, AFullyVisibleTargetIsInsideTheGameplayBandAndBelowTheContentsTop) {
    struct Case {
        const char* name;
        ContentType content;
        engine::Rect safeArea;  // pixels of the 1080 x 1920 screen
        engine::Vector2 aim;    // viewport
        bool visible;
    };
    // A radius of 0.8 is 0.05 of the view's height and 0.089 of its width.
    const Case cases[] = {
        {"InvasionTopEdgeBelow85Percent", ContentType::Invasion, {0, 0, 1080, 1920}, {0.5f, 0.79f}, true},
        {"InvasionTopEdgeAbove85Percent", ContentType::Invasion, {0, 0, 1080, 1920}, {0.5f, 0.81f}, false},
        {"MilkyWayTopEdgeAbove85Percent", ContentType::MilkyWay, {0, 0, 1080, 1920}, {0.5f, 0.81f}, true},
        {"MilkyWayAboveTheSafeAreasTop", ContentType::MilkyWay, {0, 0, 1080, 1536}, {0.5f, 0.81f}, false},
        {"MilkyWayBesideTheSafeAreasLeft", ContentType::MilkyWay, {216, 0, 864, 1920}, {0.25f, 0.5f}, false},
        {"MilkyWayInsideTheSafeArea", ContentType::MilkyWay, {216, 0, 864, 1920}, {0.3f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine::Screen::SetSafeArea(c.safeArea);
        if (c.content == ContentType::MilkyWay) {
            EnterTree({2});
        } else {
            Enter(StageOf(StageFieldLayout::Scattered, 3), c.content);
        }
        TargetModel& target = Target(0);
        target.SetHitRadius(0.8f);
        target.SetCombatHitRadius(0.8f);
        Place(target, StageCameraView::ViewportToWorldOnPlane(camera_, c.aim.x, c.aim.y, 0));
        EXPECT_EQ(control_->IsAirShooterTargetFullyVisible(&target), c.visible);
        TearDown();
    }
}

TEST_F(MilkyWayQueriesTest, ThePlayerHeadsForTheNearestTargetInPlayAndAttacksTheNearestVisibleOneInRange) {
    struct Case {
        const char* name;
        Vector3 first, second;  // from the player, in combat cells
        bool firstBroken;
        int attacked;  // 1, 2 or 0 for none
        int nearest;
    };
    const Case cases[] = {
        {"NearestInRange", {0, 1, 0}, {-2, 0, 0}, false, 1, 1},
        {"OffScreenIsOnlyHeadedFor", {1.2f, 0, 0}, {0, 1.5f, 0}, false, 2, 1},
        {"BrokenIsNeither", {0, 1, 0}, {-2, 0, 0}, true, 2, 2},
        {"BeyondThreeCells", {0, 3.6f, 0}, {-3.8f, 0, 0}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterTree({3});
        Break(Target(0));
        Frame();
        ASSERT_EQ(control_->AirWaveTargets().size(), 3u);
        const float cell = FormationCellGeometry::CellWidth();
        ASSERT_NEAR(cell, FormationCellGeometry::CellHeight(), 1e-4f);
        // The view is 9 wide and 16 high round the origin; the player stands 1.2 cells from its right edge.
        const Vector3 player{4.5f - 1.2f * cell, -2, 0};
        actors_->player->Position = player;
        Place(Target(1), player + c.first * cell);
        Place(Target(2), player + c.second * cell);
        Place(Target(3), {40, 40, 0});
        if (c.firstBroken) Break(Target(1));
        TargetModel* const expected[] = {nullptr, &Target(1), &Target(2)};

        EXPECT_EQ(milkyWay_->MilkyWayNearestAttackTarget(player), expected[c.attacked]);
        EXPECT_EQ(milkyWay_->MilkyWayNearestActiveTarget(), expected[c.nearest]);
        // The air shooter reaches both through its hooks.
        EXPECT_EQ(control_->NearestOmnidirectionalContentTarget(player), expected[c.nearest]);
        control_->UpdateAirShooterAutoTarget(0);
        EXPECT_EQ(control_->AirAutoTarget(), expected[c.attacked]);
        TearDown();
    }
}

}  // namespace
}  // namespace quorbit
