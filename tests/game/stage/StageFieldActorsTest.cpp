/*
 * Checks what the stage field tells the combat actors: where companions stand, and how the
 * callbacks answer once a stage is entered. The offsets are compared with fixed numbers, while
 * positions and targets are compared with the field's own answers, so the callbacks and the field
 * cannot drift apart.
 */
#include <gtest/gtest.h>

#include "actors/CompanionModel.h"
#include "game/stage/StageFieldTest.h"

namespace quorbit {
namespace {

using StageFieldActorsTest = StageFieldTest;

TEST_F(StageFieldActorsTest, CompanionsStandInTheirLayoutsFormation) {
    struct Case {
        bool airShooter;
        int companion;
        engine::Vector3 offset;
    };
    // In the air shooter's formation, companion 0 gets the same place as companion 1, and odd and
    // even numbers mirror each other across x. In the default formation, 2 and 3 share the right
    // side, 0.3 apart in y.
    const Case cases[] = {
        {true, 1, {-1.05f, -0.62f, 0}}, {true, 2, {1.05f, -0.62f, 0}},  {true, 3, {-1.33f, -1.2f, 0}},
        {true, 4, {1.33f, -1.2f, 0}},   {true, 0, {-1.05f, -0.62f, 0}}, {false, 1, {-1.85f, 0, 0}},
        {false, 2, {1.85f, -0.3f, 0}},  {false, 3, {1.85f, -0.6f, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 offset = c.airShooter ? StageField::AirShooterCompanionOffset(c.companion)
                                                    : CompanionModel::DefaultFormationOffset(c.companion);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f) << c.airShooter << " " << c.companion;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f) << c.airShooter << " " << c.companion;
        EXPECT_EQ(offset.z, 0);
    }
}

TEST_F(StageFieldActorsTest, TheCallbacksAnswerForTheLayoutAndContent) {
    struct Case {
        StageFieldLayout layout;
        ContentType content;
        bool straight, omnidirectional, unlimitedChase;
    };
    for (const Case c : {Case{StageFieldLayout::Circular, ContentType::Idle, false, false, true},
                         Case{StageFieldLayout::Column, ContentType::Boss, true, true, false},
                         Case{StageFieldLayout::Tree, ContentType::Challenge, true, false, false}}) {
        // SetUp and TearDown are called for each row, so that a row enters its stage on a newly
        // made field and not on the one the row before left behind.
        SetUp();
        Enter(StageOf(c.layout, 3), c.content);
        const CombatActorCallbacks& callbacks = actors_->callbacks;

        EXPECT_EQ(callbacks.StraightShooterMode(), c.straight);
        EXPECT_EQ(callbacks.PlayerOmnidirectionalShooterMode(), c.omnidirectional);
        // The cell attack range is expected to go with the omnidirectional mode, so both are
        // checked against the same column of the table.
        EXPECT_EQ(callbacks.PlayerCellAttackRangeMode(), c.omnidirectional);
        EXPECT_EQ(callbacks.UnlimitedCompanionTargetChase(), c.unlimitedChase);
        EXPECT_TRUE(callbacks.TargetChaseEnabled());
        EXPECT_FALSE(callbacks.PlayerManualMoving());
        EXPECT_EQ(callbacks.PlayerStart(), field_->StartPosition());
        EXPECT_EQ(callbacks.CompanionOffset(2), field_->CompanionOffset(2));
        EXPECT_EQ(callbacks.Target(), field_->CurrentTarget());
        TearDown();
    }
}

}  // namespace
}  // namespace quorbit
