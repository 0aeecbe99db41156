// The boss content, the free-moving kind the field can already play: without input the player walks to
// the boss until it is within three combat cells, records each step's direction for the actors, and stays
// inside the bounds the content gives.
#include <gtest/gtest.h>

#include <memory>

#include "game/stage/airshooter/AirShooterTest.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/combat/CombatTuning.h"

namespace quorbit {
namespace {

class AirShooterFreeMovingTest : public AirShooterTest {
protected:
    void SetUp() override {
        AirShooterTest::SetUp();
        StageTargetServices::Install(std::make_shared<testing_support::FakeStageTargetServices>());
        Enter(StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, 1, true, 1, 0, false),
              ContentType::Boss);
        boss_ = control_->BossContentTarget();
    }

    TargetModel* boss_ = nullptr;
};

TEST_F(AirShooterFreeMovingTest, WithoutInputThePlayerWalksToTheBossUntilItIsInRange) {
    ASSERT_NE(boss_, nullptr);
    PlayerModel& player = *actors_->player;
    Place(*boss_, player.Position + engine::Vector3{1, 7, 0});
    ASSERT_FALSE(CombatTuning::InCellRange(player.Position, boss_, AirShooterControl::ContentAttackRangeCells));
    EXPECT_EQ(field_->CurrentTarget(), nullptr);

    const engine::Vector3 before = player.Position;
    Frame();
    ASSERT_TRUE(control_->PlayerManualMoving());
    // The actors' callback reads the same record.
    EXPECT_TRUE(actors_->callbacks.PlayerManualMoving());
    const engine::Vector3 step = player.Position - before;
    const engine::Vector3 direction = control_->PlayerManualMoveDirection();
    EXPECT_NEAR(direction.Magnitude(), 1, 1e-5f);
    EXPECT_NEAR(direction.x * step.y - direction.y * step.x, 0, 1e-5f);  // along the step
    EXPECT_GT(direction.y, 0);

    int frames = 0;
    while (control_->PlayerManualMoving() && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(CombatTuning::InCellRange(player.Position, boss_, AirShooterControl::ContentAttackRangeCells));
    EXPECT_EQ(control_->PlayerManualMoveDirection(), engine::Vector3{});
    EXPECT_EQ(field_->CurrentTarget(), boss_);
}

TEST_F(AirShooterFreeMovingTest, ThePlayerStaysInsideTheContentsBounds) {
    ASSERT_NE(boss_, nullptr);
    PlayerModel& player = *actors_->player;
    Place(*boss_, player.Position + engine::Vector3{1, 7, 0});
    const engine::Rect bounds{player.Position.x - 0.5f, player.Position.y - 0.5f, 1, 2};
    control_->SetFreeMovingContentHooks({.PlayerWorldBounds = [bounds](float) { return bounds; }});
    Frames(240);
    EXPECT_NEAR(player.Position.y, bounds.YMax(), 1e-4f);
    EXPECT_GE(player.Position.x, bounds.x);
    EXPECT_LE(player.Position.x, bounds.XMax());
    // Held at the edge, it no longer counts as moving.
    EXPECT_FALSE(control_->PlayerManualMoving());
}

}  // namespace
}  // namespace quorbit
