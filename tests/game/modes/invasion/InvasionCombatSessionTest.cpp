/*
 * Checks the session that holds the fight of one invasion level: the player's single life and the
 * count of broken enemies out of a hundred. The session is reached through static calls, so the
 * field's services and the tests see the same fight. BeginStage starts a level afresh,
 * RecordEnemyDefeated and TryApplyContact move it on, and EndRun makes it inactive. Changes are
 * announced as whole snapshots through Changed, and a contact that lands also through PlayerHit.
 * The last tests cover targeting and the two movement calculations, which get their positions as
 * arguments.
 */
#include "modes/invasion/InvasionCombatSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "modes/ContentFieldServices.h"
#include "support/EngineTest.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using Session = InvasionCombatSession;

class InvasionCombatSessionTest : public testing_support::EngineTest {
protected:
    // Every Changed snapshot from now on.
    std::vector<InvasionCombatState>& RecordChanges() {
        // The handler fills the fixture's own list, so the returned reference also shows the
        // changes that come after this call.
        Session::Changed().Add([this](InvasionCombatState state) { changes_.push_back(state); });
        return changes_;
    }

    std::vector<InvasionCombatState> changes_;
};

TEST_F(InvasionCombatSessionTest, TheStateClampsWhatItIsGiven) {
    struct Case {
        bool active;
        int health, maxHealth, defeated, total;
        int wantHealth, wantMax, wantDefeated, wantTotal;
        float progress;
        bool cleared, defeatedState;
    };
    // Both maxima are raised to at least 1, then health and defeated are held between 0 and their
    // maximum: 5 of 0 becomes 1 of 1, and 150 of 0 becomes 1 of 1 with full progress. The last
    // case shows that an inactive state without health is not a defeat, though a full count still
    // reads as cleared.
    for (const Case& c : {Case{true, 1, 1, 50, 100, 1, 1, 50, 100, 0.5f, false, false},
                          Case{true, 5, 0, 150, 0, 1, 1, 1, 1, 1.0f, true, false},
                          Case{true, -3, 1, -2, 100, 0, 1, 0, 100, 0.0f, false, true},
                          Case{false, 0, 1, 100, 100, 0, 1, 100, 100, 1.0f, true, false}}) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", defeated " << c.defeated);
        const InvasionCombatState state(c.active, c.health, c.maxHealth, c.defeated, c.total);
        EXPECT_EQ(state.Health(), c.wantHealth);
        EXPECT_EQ(state.MaxHealth(), c.wantMax);
        EXPECT_EQ(state.DefeatedEnemies(), c.wantDefeated);
        EXPECT_EQ(state.TotalEnemies(), c.wantTotal);
        EXPECT_FLOAT_EQ(state.Progress01(), c.progress);
        EXPECT_EQ(state.StageCleared(), c.cleared);
        EXPECT_EQ(state.Defeated(), c.defeatedState);
    }
}

TEST_F(InvasionCombatSessionTest, ALevelBeginsWithOneLifeAndTheRunEndsWithNone) {
    std::vector<InvasionCombatState>& changes = RecordChanges();
    Session::BeginStage();
    EXPECT_EQ(Session::Current(), InvasionCombatState(true, 1, 1, 0, 100));
    // Ending the run takes the health to 0 as well, but since the state is inactive this does not
    // read as a defeat.
    Session::EndRun();
    EXPECT_EQ(Session::Current(), InvasionCombatState(false, 0, 1, 0, 100));
    EXPECT_EQ(changes,
              (std::vector{InvasionCombatState(true, 1, 1, 0, 100), InvasionCombatState(false, 0, 1, 0, 100)}));
}

TEST_F(InvasionCombatSessionTest, TheHundredthBreakClearsTheLevelAndLaterBreaksChangeNothing) {
    EXPECT_FALSE(Session::RecordEnemyDefeated());  // no level is being fought
    Session::BeginStage();
    // Starting from 1 makes 99 breaks, one short of the clear; each must still answer false.
    for (int i = 1; i < Session::EnemiesPerStage; ++i) ASSERT_FALSE(Session::RecordEnemyDefeated());
    EXPECT_FLOAT_EQ(Session::Current().Progress01(), 0.99f);

    // Recording starts only here, so the list holds just what the next three calls announce.
    std::vector<InvasionCombatState>& changes = RecordChanges();
    EXPECT_TRUE(Session::RecordEnemyDefeated());
    // The answer tells that the level is cleared, not that this break cleared it: it stays true
    // while the count stops at 100 and no further change is announced. A caller that acts on true
    // must expect it more than once.
    EXPECT_TRUE(Session::RecordEnemyDefeated());
    EXPECT_TRUE(Session::RecordEnemyDefeated());
    EXPECT_EQ(changes, (std::vector{InvasionCombatState(true, 1, 1, 100, 100)}));
    EXPECT_TRUE(Session::Current().StageCleared());

    Session::BeginStage();
    EXPECT_EQ(Session::Current().DefeatedEnemies(), 0);
}

TEST_F(InvasionCombatSessionTest, AContactTakesTheOneLifeAndLaterContactsOnlyReportTheDefeat) {
    std::vector<InvasionContactResult> hits;
    Session::PlayerHit().Add([&hits](InvasionContactResult hit) { hits.push_back(hit); });
    EXPECT_EQ(Session::TryApplyContact(0), (InvasionContactResult{}));  // before any level

    Session::BeginStage();
    std::vector<InvasionCombatState>& changes = RecordChanges();
    EXPECT_EQ(Session::TryApplyContact(3.0f), (InvasionContactResult{.Applied = true, .Defeated = true}));
    // The life is already gone, so the contact is not applied but still reports the defeat. At
    // 10.0 the answer is the same, so waiting does not make a second hit possible, and PlayerHit
    // fires for the first contact alone.
    EXPECT_EQ(Session::TryApplyContact(3.5f), (InvasionContactResult{.Defeated = true}));
    EXPECT_EQ(Session::TryApplyContact(10.0f), (InvasionContactResult{.Defeated = true}));
    EXPECT_EQ(hits, (std::vector{InvasionContactResult{.Applied = true, .Defeated = true}}));
    EXPECT_EQ(changes, (std::vector{InvasionCombatState(true, 0, 1, 0, 100)}));
    EXPECT_TRUE(Session::Current().Defeated());

    Session::EndRun();
    // Once the run has ended a contact gives the empty result again, without even the defeat that
    // the level ended in.
    EXPECT_EQ(Session::TryApplyContact(20.0f), (InvasionContactResult{}));
    EXPECT_FALSE(Session::Current().Defeated());
}

TEST_F(InvasionCombatSessionTest, AContactBeforeTheNextContactTimeIsNotAppliedAndANewLevelHitsAtOnce) {
    Session::BeginStage();
    // A new level accepts contacts from time 0 on, so -0.5 comes too early: nothing is applied and
    // the one life remains.
    EXPECT_EQ(Session::TryApplyContact(-0.5f), (InvasionContactResult{.RemainingHealth = 1}));
    ASSERT_TRUE(Session::TryApplyContact(2.0f).Applied);
    // Beginning a level also clears the waiting time of the last hit; the contact at 2.5 lands
    // only half a second after the one at 2.0.
    Session::BeginStage();
    EXPECT_EQ(Session::TryApplyContact(2.5f), (InvasionContactResult{.Applied = true, .Defeated = true}));
}

TEST_F(InvasionCombatSessionTest, TheGamesFieldServicesAnswerTheFieldFromTheSession) {
    // The two services are not given to each other; what one records reaches the other only
    // through the session. 25 breaks out of 100 read as 0.25.
    ContentStageFieldServices field;
    ContentStageTargetServices targets;
    Session::BeginStage();
    for (int i = 0; i < 25; ++i) targets.RecordInvasionEnemyDefeated();
    EXPECT_FLOAT_EQ(field.InvasionProgress01(), 0.25f);

    const IStageFieldServices::InvasionContact hit = field.TryApplyInvasionContact(1.0f);
    EXPECT_TRUE(hit.Applied);
    EXPECT_TRUE(hit.Defeated);
    EXPECT_FALSE(field.TryApplyInvasionContact(1.5f).Applied);
    EXPECT_TRUE(Session::Current().Defeated());
}

TEST_F(InvasionCombatSessionTest, EveryLiveEnemyIsInRangeWhereverThePlayerIs) {
    const auto live = std::make_shared<TargetModel>(BigNumber::One, engine::Vector3{100, 100, 0});
    const auto broken = std::make_shared<TargetModel>(BigNumber::One, engine::Vector3{0, 0, 0});
    broken->Damage(BigNumber::One);
    // The enemy is far from the player on both axes and still in range, because only being alive
    // counts. The broken one is refused even at distance zero.
    EXPECT_TRUE(Session::IsWithinTargetingRange({-50, -50, 0}, live.get()));
    EXPECT_FALSE(Session::IsWithinTargetingRange({0, 0, 0}, broken.get()));
    EXPECT_FALSE(Session::IsWithinTargetingRange({0, 0, 0}, nullptr));
}

TEST_F(InvasionCombatSessionTest, AnEnemyWalksAtThePlayerWithoutEverPassingIt) {
    struct Case {
        engine::Vector3 enemy, player;
        float dt;
        engine::Vector3 want;
    };
    // The player is 5 away, and one second covers 1.05 of it: 3 / 5 * 1.05 = 0.63 and 4 / 5 * 1.05
    // = 0.84. A hundred seconds would overshoot, so the enemy stops on the player. A gap of
    // 0.00005 is too small to move for, and negative time does not walk it backwards. The enemy
    // keeps its own z.
    for (const Case& c :
         {Case{{0, 0, 2}, {3, 4, 0}, 1.0f, {0.63f, 0.84f, 2}}, Case{{0, 0, 2}, {3, 4, 0}, 100.0f, {3, 4, 2}},
          Case{{1, 1, 0}, {1.00005f, 1, 0}, 1.0f, {1, 1, 0}}, Case{{0, 0, 0}, {3, 4, 0}, -1.0f, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        const engine::Vector3 moved = Session::MoveEnemyTowardPlayer(c.enemy, c.player, c.dt);
        EXPECT_NEAR(moved.x, c.want.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.want.y, 1e-5f);
        EXPECT_EQ(moved.z, c.want.z);
    }
}

TEST_F(InvasionCombatSessionTest, ThePlayerMovesTowardsThePointAndStaysInsideTheBounds) {
    // The rectangle is a corner and a size, so x runs from -2 to 2 and y from -3 to 3.
    const engine::Rect bounds{-2, -3, 4, 6};
    struct Case {
        engine::Vector3 current, desired;
        float speed, dt;
        engine::Vector3 want;
    };
    // A step of 5 * 0.1 = 0.5 towards a point 5 away gives 0.3 and 0.4. The second case would
    // reach x = 10 and is held at 2. The third has no way to go but starts outside, and is still
    // brought in to (2, -3). A negative speed moves nothing.
    for (const Case& c :
         {Case{{0, 0, 1}, {3, 4, 0}, 5.0f, 0.1f, {0.3f, 0.4f, 1}}, Case{{0, 0, 1}, {10, 0, 0}, 5.0f, 10.0f, {2, 0, 1}},
          Case{{5, -9, 0}, {5, -9, 0}, 5.0f, 1.0f, {2, -3, 0}}, Case{{0, 0, 0}, {1, 0, 0}, -5.0f, 1.0f, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "towards " << c.desired.x << ", " << c.desired.y);
        const engine::Vector3 moved = Session::MovePlayerManually(c.current, c.desired, c.speed, c.dt, bounds);
        EXPECT_NEAR(moved.x, c.want.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.want.y, 1e-5f);
        EXPECT_EQ(moved.z, c.want.z);
    }
}

}  // namespace
}  // namespace quorbit
