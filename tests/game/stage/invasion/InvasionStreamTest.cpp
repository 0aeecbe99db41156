// The invasion's stream: every enemy parked at once, then brought in one by one just outside a random
// screen edge, every fifth of a second while one is alive and at once when none is.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneGraph.h"
#include "game/stage/invasion/InvasionTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;

class InvasionStreamTest : public InvasionTest {
protected:
    // Viewport margins of the target on the zoomed camera (9 by 16 each side): its radius off screen and 0.03.
    Vector2 EdgeMargins(const TargetModel& target) const {
        const float radius = std::max(0.45f, target.HitRadius());
        return {radius / 18 + 0.03f, radius / 32 + 0.03f};
    }
};

TEST_F(InvasionStreamTest, TheStreamParksEveryEnemyAndBringsInTheFirstAtAnEdge) {
    EnterWith(5);
    const auto targets = field_->Targets().Targets();
    ASSERT_EQ(Wave().size(), 1u);
    EXPECT_EQ(Wave()[0], targets[0]);
    EXPECT_EQ(control_->AirWaveIndex(), 0);
    EXPECT_TRUE(field_->Targets().HasView(targets[0].get()));
    for (std::size_t i = 1; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i]->AimPosition(), Vector3(10000 + static_cast<float>(i), 10000, 0));
        EXPECT_FALSE(field_->Targets().IsSelectable(targets[i].get()));
    }
    // Off screen by its margin on one axis, on screen on the other.
    const Vector3 viewport = camera_->WorldToViewportPoint(targets[0]->AimPosition());
    const Vector2 margins = EdgeMargins(*targets[0]);
    const auto near = [](float value, float edge) { return std::abs(value - edge) < 1e-4f; };
    const bool atSide = near(viewport.x, -margins.x) || near(viewport.x, 1 + margins.x);
    const bool atEnd = near(viewport.y, -margins.y) || near(viewport.y, 1 + margins.y);
    EXPECT_TRUE(atSide ? viewport.y >= 0 && viewport.y <= 1 : atEnd && viewport.x >= 0 && viewport.x <= 1)
        << viewport.x << " " << viewport.y;
    // Off screen the frame's wave refresh leaves it unselectable.
    Frame();
    EXPECT_FALSE(field_->Targets().IsSelectable(targets[0].get()));
}

TEST_F(InvasionStreamTest, AnEnemyEntersAtTheEdgeItsDrawsChoose) {
    EnterWith(1);
    const TargetModel& target = *field_->Targets().Targets()[0];
    const Vector2 margins = EdgeMargins(target);
    std::set<int> sides;
    for (int seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Shared().SetSeed(seed);
        // Drawn in this order: u, v, then the side.
        engine::Random draws(seed);
        const float u = draws.Value();
        const float v = draws.Value();
        const int side = draws.Range(0, 4);
        sides.insert(side);
        const Vector2 expected[] = {{-margins.x, v}, {1 + margins.x, v}, {u, -margins.y}, {u, 1 + margins.y}};

        const Vector3 position = invasion_->InvasionSpawnPosition(target);
        const Vector3 viewport = camera_->WorldToViewportPoint(position);
        EXPECT_NEAR(viewport.x, expected[side].x, 1e-4f);
        EXPECT_NEAR(viewport.y, expected[side].y, 1e-4f);
        EXPECT_EQ(position.z, 0);
    }
    EXPECT_EQ(sides.size(), 4u);

    // Without a camera: near the start, within 6.
    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    Frame();
    engine::Random::Shared().SetSeed(3);
    engine::Random draws(3);
    testing_support::ExpectNear(invasion_->InvasionSpawnPosition(target),
                                field_->StartPosition() + draws.InsideUnitSphere() * 6);
}

TEST_F(InvasionStreamTest, BrokenEnemiesAreSkippedAndTheNextComesAtOnceWhenNoneIsAlive) {
    EnterWith(5);
    const auto targets = field_->Targets().Targets();
    Break(*targets[1]);
    Break(*targets[2]);
    Break(*targets[0]);
    Frame();
    ASSERT_EQ(Wave().size(), 2u);
    EXPECT_EQ(Wave()[1], targets[3]);
    Break(*targets[3]);
    Frame();
    ASSERT_EQ(Wave().size(), 3u);
    EXPECT_EQ(Wave()[2], targets[4]);
    // Every target has come: nothing more, and the last break clears the stage.
    Break(*targets[4]);
    Frames(3);
    EXPECT_EQ(Wave().size(), 3u);
    EXPECT_EQ(events_, std::vector<std::string>{"Cleared Cleared"});
}

TEST_F(InvasionStreamTest, WhileAnEnemyIsAliveTheNextComesEveryFifthOfASecond) {
    constexpr float frame = 1.0f / 60;
    struct Case {
        const char* name;
        bool keepNewest;  // every frame all but the newest enemy break, else all of them
        float minInterval, maxInterval;
    };
    const Case cases[] = {
        {"OneAlwaysAlive", true, 0.2f, 0.2f + frame},
        {"NoneLeftAlive", false, frame, frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterWith(30);
        std::vector<double> entered{engine::Time::TimeSinceStart()};
        for (int frames = 0; entered.size() < 30 && frames < 2000; ++frames) {
            const std::size_t spared = c.keepNewest ? 1 : 0;
            for (std::size_t i = 0; i + spared < Wave().size(); ++i) Break(*Wave()[i]);
            Frame();
            if (Wave().size() > entered.size()) entered.push_back(engine::Time::TimeSinceStart());
        }
        ASSERT_EQ(entered.size(), 30u);
        for (std::size_t i = 1; i < entered.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(entered[i] - entered[i - 1], c.minInterval - 1e-4);
            EXPECT_LE(entered[i] - entered[i - 1], c.maxInterval + 1e-4);
        }
        TearDown();
    }
}

}  // namespace
}  // namespace quorbit
