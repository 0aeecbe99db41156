/*
 * Tests the reset of engine-wide state: work queued by destroy hooks during a reset must be gone
 * afterwards, and registered resets must run stage by stage, in registration order or reversed
 * within each stage. For the second part, resets registered at namespace scope append their names
 * to one shared list, which the test compares with the expected order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Delay.h"
#include "engine/async/Forget.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using StaticsTest = testing_support::EngineTest;

// Taking the pointer by value puts a copy in the coroutine's frame, so the counter outlives the
// wait and its use count shows whether the frame was freed.
engine::Task<void> CountLater(std::shared_ptr<int> runs) {
    co_await engine::Delay(0.1);
    ++*runs;
}

// On its way out, queues work of every kind that a reset must not let through.
struct QueuesOnDestroy : engine::Component {
    std::shared_ptr<int> runs;
    void OnDestroy() override {
        // Each closure copies the shared pointer instead of capturing this, as the component is
        // being destroyed and will be gone when the call would run.
        engine::Scheduler::After(0.1, engine::TimeKind::Scaled, [r = runs] { ++*r; });
        engine::MainThread::Post([r = runs] { ++*r; });
        engine::Forget(CountLater(runs));
    }
};

TEST_F(StaticsTest, WorkQueuedByDestroyHooksDuringAResetDoesNotSurviveIt) {
    auto runs = std::make_shared<int>(0);
    engine::GameObject::Create("Leaving").AddComponent<QueuesOnDestroy>().runs = runs;

    // Nothing here destroys the object by hand, so its hook runs inside the reset. Clearing the
    // queues only before objects are destroyed would let the hook's work through.
    engine::Engine::ResetStatics();
    EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
    // Gives a timer, post or task that survived the reset the chance to run and be counted.
    Frames(30);
    EXPECT_EQ(*runs, 0);
    // The component and the three pieces of queued work each held a copy, so a count of 1 shows
    // that their captures were destroyed and not merely left uncalled.
    EXPECT_EQ(runs.use_count(), 1) << "the reset freed every queued call and task";
}

// Resets that only note that they ran, registered here in this order; the first stage comes last
// so that the stage, not the registration, decides.
std::vector<std::string>& Ran() {
    // Built on first use, so it does not depend on the order in which namespace-scope objects are
    // initialized.
    static std::vector<std::string> ran;
    return ran;
}
ENGINE_REGISTER_STATICS(Game, [] { Ran().push_back("game 1"); });
ENGINE_REGISTER_STATICS(Engine, [] { Ran().push_back("engine"); });
ENGINE_REGISTER_STATICS(Game, [] { Ran().push_back("game 2"); });
ENGINE_REGISTER_STATICS(Game, [] { Ran().push_back("game 3"); });
ENGINE_REGISTER_STATICS(SceneObjects, [] { Ran().push_back("scene objects"); });

TEST_F(StaticsTest, StagesRunInTheirOrderAndResetsWithinOneInTheOrderAsked) {
    using engine::Statics::Order;
    struct Case {
        std::vector<Order> resets;
        std::vector<std::string> lastRan;
    };
    const std::vector<std::string> registered{"scene objects", "game 1", "game 2", "game 3", "engine"};
    // Reversing swaps only the resets that share a stage; scene objects still come first and
    // engine last.
    const std::vector<std::string> reversed{"scene objects", "game 3", "game 2", "game 1", "engine"};
    const Case cases[] = {
        {{Order::Registered}, registered},
        {{Order::ReversedWithinStage}, reversed},
        // A reversed run leaves the table as it was.
        {{Order::ReversedWithinStage, Order::Registered}, registered},
        {{Order::ReversedWithinStage, Order::ReversedWithinStage}, reversed},
    };
    for (const Case& c : cases) {
        for (const Order order : c.resets) {
            // Cleared before each reset, so that only the last one's order is left to compare.
            Ran().clear();
            engine::Statics::ResetAll(order);
        }
        EXPECT_EQ(Ran(), c.lastRan) << "after " << c.resets.size() << " resets, the last "
                                    << (c.resets.back() == Order::Registered ? "registered" : "reversed");
    }
}

}  // namespace
