// The wandering boss of a content without the chase: walks between random points of the circle, and every
// three seconds of walking flies four units straight from the player.
#include "stage/spawning/BossBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "game/stage/boss/BossContentTest.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class BossBehaviorTest : public testing_support::EngineTest {
protected:
    static constexpr float Radius = 11;

    std::unique_ptr<BossBehavior> Make(Vector3 bossAt) {
        boss_ = std::make_shared<TargetModel>(BigNumber::FromLong(100), bossAt, BigNumber{}, "", 1.0f, 0, true);
        return std::make_unique<BossBehavior>(boss_, [this] { return player_; }, Radius, random_);
    }
    // Eighths of a second add up to the three seconds exactly.
    static constexpr float Step = 0.125f;
    static constexpr int StepsToFlight = 24;

    // Walks until the flight is about to start, then puts the boss where the flight should start from.
    void WalkUntilTheFlightFrom(BossBehavior& behavior, Vector3 bossAt) const {
        for (int step = 1; step < StepsToFlight; ++step) behavior.Tick(Step);
        ASSERT_FALSE(behavior.Fleeing());
        boss_->SetPosition(bossAt);
        behavior.Tick(Step);
        ASSERT_TRUE(behavior.Fleeing());
        ASSERT_EQ(boss_->Position(), bossAt);
    }

    engine::Random random_{5};
    std::shared_ptr<TargetModel> boss_;
    Vector3 player_;
};

TEST_F(BossBehaviorTest, TheBossWalksToRandomPointsOfTheCircle) {
    auto behavior = Make({0, 0, 0});
    for (int tick = 0; tick < 25; ++tick) {
        const Vector3 wander = behavior->Wander();
        EXPECT_LE(wander.Magnitude(), Radius + 1e-4f);
        EXPECT_EQ(wander.z, 0);
        const Vector3 before = boss_->Position();
        behavior->Tick(0.1f);
        const Vector3 step = boss_->Position() - before;
        if ((wander - before).Magnitude() > 0.08f) {
            EXPECT_NEAR(step.Magnitude(), 0.08f, 1e-4f);
            EXPECT_NEAR(Vector3::Dot(step.Normalized(), (wander - before).Normalized()), 1, 1e-4f);
        }
        if ((wander - boss_->Position()).Magnitude() < BossBehavior::WanderArrival) {
            EXPECT_NE(behavior->Wander(), wander);
        }
    }
    EXPECT_FALSE(behavior->Fleeing());
}

TEST_F(BossBehaviorTest, EveryThreeSecondsTheBossFliesFourUnitsFromThePlayer) {
    struct Case {
        const char* name;
        Vector3 bossAt, player;
        Vector3 flightTarget;
    };
    const Case cases[] = {
        {"AwayFromThePlayer", {2, 0, 0}, {0, 0, 0}, {6, 0, 0}},
        {"Diagonally", {1, 1, 0}, {-2, -3, 0}, {1 + 2.4f, 1 + 3.2f, 0}},
        // Beyond the circle the flight ends on it.
        {"PulledBackOntoTheCircle", {0, -9, 0}, {0, -5, 0}, {0, -11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_ = c.player;
        auto behavior = Make({0, 0, 0});
        WalkUntilTheFlightFrom(*behavior, c.bossAt);
        ExpectNear(behavior->FleeTarget(), c.flightTarget);

        // 5.8 units a second, then walking again for three seconds.
        behavior->Tick(Step);
        EXPECT_NEAR((boss_->Position() - c.bossAt).Magnitude(), BossBehavior::FleeSpeed * Step, 1e-4f);
        for (int step = 0; step < 20 && behavior->Fleeing(); ++step) behavior->Tick(Step);
        EXPECT_FALSE(behavior->Fleeing());
        ExpectNear(boss_->Position(), c.flightTarget, BossBehavior::FleeArrival);
        for (int step = 1; step < StepsToFlight; ++step) behavior->Tick(Step);
        EXPECT_FALSE(behavior->Fleeing());
        behavior->Tick(Step);
        EXPECT_TRUE(behavior->Fleeing());
    }
}

TEST_F(BossBehaviorTest, FromThePlayersOwnPositionTheFlightTakesARandomDirection) {
    // Closer than 0.1 to the player the way away from it means nothing.
    player_ = {1, 2, 0};
    std::vector<Vector3> flights;
    for (int seed = 0; seed < 3; ++seed) {
        SCOPED_TRACE(seed);
        random_.SetSeed(seed);
        auto behavior = Make({0, 0, 0});
        WalkUntilTheFlightFrom(*behavior, player_ + Vector3{0.05f, 0, 0});
        const Vector3 flight = behavior->FleeTarget() - boss_->Position();
        EXPECT_NEAR(flight.Magnitude(), BossBehavior::FleeDistance, 1e-4f);
        EXPECT_EQ(flight.z, 0);
        flights.push_back(flight);
    }
    EXPECT_GT((flights[0] - flights[1]).Magnitude(), 0.1f);
    EXPECT_GT((flights[1] - flights[2]).Magnitude(), 0.1f);
}

TEST_F(BossBehaviorTest, ABrokenOrReleasedBossStaysPut) {
    auto behavior = Make({1, 1, 0});
    boss_->Damage(BigNumber(1, 300));
    for (int step = 0; step < 40; ++step) behavior->Tick(0.1f);
    EXPECT_EQ(boss_->Position(), Vector3(1, 1, 0));
    EXPECT_FALSE(behavior->Fleeing());

    boss_.reset();
    behavior->Tick(0.1f);
}

TEST_F(BossBehaviorTest, RandomPointsFillTheCircleAndClampPullsBackOntoIt) {
    auto behavior = Make({0, 0, 0});
    float farthest = 0;
    for (int draw = 0; draw < 2000; ++draw) {
        const Vector3 point = behavior->RandomPoint();
        EXPECT_LE(point.Magnitude(), Radius + 1e-4f);
        farthest = std::max(farthest, point.Magnitude());
    }
    EXPECT_GT(farthest, Radius * 0.95f);
    ExpectNear(behavior->Clamp({3, 4, 0}), {3, 4, 0});
    ExpectNear(behavior->Clamp({30, 40, 0}), {6.6f, 8.8f, 0});
}

// The field's boss in a content without the chase gets this behaviour, and its hits follow it.
using BossBehaviorFieldTest = BossContentTest;

TEST_F(BossBehaviorFieldTest, TheFieldsWanderingBossStaysHittableWhereItGoes) {
    targetServices_->bossChase = false;
    EnterBoss();
    ASSERT_FALSE(field_->BossContentIntroActive());
    TargetModel* boss = Boss();
    const Vector3 start = boss->Position();
    Frames(60);
    EXPECT_GT((boss->Position() - start).Magnitude(), 0.1f);

    // However far it goes, the hit grid follows.
    boss->SetPosition(start + Vector3{8, 0, 0});
    // One frame for the view to draw it there, the next one's grid has it.
    Frames(2);
    EXPECT_EQ(field_->Nearest(boss->Position(), {}, 0.25f), boss);
}

}  // namespace
}  // namespace quorbit
