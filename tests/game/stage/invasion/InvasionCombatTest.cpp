// The invasion's enemies at the player: a swept walk, the spacing they keep from one another, and the
// contacts that cost a life a second until the last one fails the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/stage/invasion/InvasionTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

using InvasionCombatTest = InvasionTest;

TEST_F(InvasionCombatTest, EnemiesWalkStraightAtThePlayerWithASweptStep) {
    EnterWith(1);
    TargetModel& enemy = *Wave()[0];
    const Vector3 before = enemy.Position();
    Frame();
    const Vector3 step = enemy.Position() - before;
    EXPECT_NEAR(step.Magnitude(), 1.05f / 60, 1e-5f);
    const Vector3 toPlayer = Player().Position - before;
    EXPECT_NEAR(step.x * toPlayer.y - step.y * toPlayer.x, 0, 1e-4f);
    EXPECT_GT(step.x * toPlayer.x + step.y * toPlayer.y, 0);
    EXPECT_TRUE(enemy.HasCollisionSweep());
    ExpectNear(enemy.CollisionPreviousPosition(), before);
    // Far from the player: no contact is asked for.
    EXPECT_TRUE(services_->contactTimes.empty());
}

TEST_F(InvasionCombatTest, EnemiesThatMeetKeepTheirSpacingAsTheyWalk) {
    EnterWith(2);
    Frames(13);
    ASSERT_EQ(Wave().size(), 2u);
    TargetModel& first = *Wave()[0];
    TargetModel& second = *Wave()[1];
    const Vector3 point = Player().Position + Vector3{5, 0, 0};
    Place(first, point);
    Place(second, point);
    Frame();
    // The first is pushed ahead out of the second; the second, walking into it, back to where it stood.
    const float spacing = (first.HitRadius() + second.HitRadius()) * InvasionContent::EnemySpacingScale;
    EXPECT_NEAR((first.Position() - second.Position()).Magnitude(), spacing, 1e-4f);
    ExpectNear(second.Position(), point);
}

TEST_F(InvasionCombatTest, ATouchCostsALifeASecondAndTheLastFailsTheStage) {
    services_->invasionLives = 3;
    EnterWith(1);
    Place(*Wave()[0], Player().Position);
    for (int frame = 0; frame < 300 && !field_->Finished(); ++frame) Frame();

    ASSERT_TRUE(field_->Finished());
    EXPECT_EQ(field_->FinishState(), InvasionContent::PlayerHealthFailure);
    EXPECT_EQ(field_->Debug().PlayerState(), InvasionContent::PlayerHealthFailure);
    // Asked in every frame of the touch; lives went at its start, a second and two seconds later.
    const std::vector<float>& asked = services_->contactTimes;
    EXPECT_GT(asked.size(), 100u);
    EXPECT_NEAR(asked.back() - asked.front(), 2, 1.0f / 60 + 1e-4f);
    // The lives before the last flash the player.
    EXPECT_EQ(actors_->damageFlashes, (std::vector<float>{0.2f, 0.2f}));

    // Finished: no more contacts; the failure is reported once the result has been shown.
    const std::size_t askedAtFailure = asked.size();
    Frames(120);
    EXPECT_EQ(asked.size(), askedAtFailure);
    EXPECT_EQ(events_, std::vector<std::string>{std::string("Failed ") + InvasionContent::PlayerHealthFailure});
}

TEST_F(InvasionCombatTest, OnlyTheInvasionMovesItsEnemies) {
    EnterWith(1, ContentType::Challenge);
    TargetModel& target = *field_->Targets().Targets()[0];
    const Vector3 before = target.Position();
    invasion_->TickInvasionCombat(0.5f, 1);
    EXPECT_EQ(target.Position(), before);
}

std::shared_ptr<TargetModel> Enemy(int index, Vector3 position, float radius = 0.5f) {
    return std::make_shared<TargetModel>(BigNumber::FromLong(10), position, BigNumber{}, std::string{}, radius, index);
}

TEST(InvasionEnemySeparation, PushesOutOfEveryCloseEnemyByTheMeanOfThePushes) {
    struct Case {
        const char* name;
        Vector3 desired;
        std::vector<Vector3> others;
        Vector3 expected;
    };
    // Radii 0.5: enemies keep 1.05 apart.
    const Case cases[] = {
        {"NoneClose", {0, 0, 0}, {{2, 0, 0}}, {0, 0, 0}},
        {"AtTheSpacing", {1.05f, 0, 0}, {{0, 0, 0}}, {1.05f, 0, 0}},
        {"OneClose", {0.5f, 0, 0}, {{0, 0, 0}}, {1.05f, 0, 0}},
        {"TwoCloseAveraged", {0, 0, 0}, {{-0.5f, 0, 0}, {0, -0.5f, 0}}, {0.275f, 0.275f, 0}},
        {"DepthNeverPushed", {0.5f, 0, 3}, {{0, 0, -2}}, {1.05f, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = Enemy(0, c.desired);
        std::vector<std::shared_ptr<TargetModel>> active{target};
        for (const Vector3& other : c.others) active.push_back(Enemy(static_cast<int>(active.size()), other));
        ExpectNear(InvasionContent::ApplyInvasionEnemySeparation(*target, c.desired, active), c.expected);
    }
}

TEST(InvasionEnemySeparation, TwoAtOnePointPartInTheDirectionOfTheirIndices) {
    struct Case {
        int own, other;
        float degrees;  // own x 137.5 + other x 47.5
    };
    for (const Case c : {Case{0, 1, 47.5f}, Case{1, 0, 137.5f}, Case{2, 3, 417.5f}}) {
        SCOPED_TRACE(c.own);
        const Vector3 point{1, 2, 0};
        const auto target = Enemy(c.own, point);
        const std::vector<std::shared_ptr<TargetModel>> active{target, Enemy(c.other, point)};
        const float radians = c.degrees * engine::Mathf::kDeg2Rad;
        ExpectNear(InvasionContent::ApplyInvasionEnemySeparation(*target, point, active),
                   point + Vector3{std::cos(radians), std::sin(radians), 0} * 1.05f);
    }
}

TEST(InvasionEnemySeparation, BrokenEnemiesKeepNoSpacingAndTinyOnesKeepAHundredth) {
    const Vector3 point{1, 2, 0};
    const auto target = Enemy(0, point);
    const auto broken = Enemy(1, point);
    broken->Damage(BigNumber::FromLong(10));
    const std::vector<std::shared_ptr<TargetModel>> withBroken{target, broken};
    EXPECT_EQ(InvasionContent::ApplyInvasionEnemySeparation(*target, point, withBroken), point);

    const auto tiny = Enemy(0, point, 0);
    const std::vector<std::shared_ptr<TargetModel>> tinyPair{tiny, Enemy(1, point + Vector3{0.004f, 0, 0}, 0)};
    ExpectNear(InvasionContent::ApplyInvasionEnemySeparation(*tiny, point, tinyPair), point - Vector3{0.006f, 0, 0});
}

}  // namespace
}  // namespace quorbit
