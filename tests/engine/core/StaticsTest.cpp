#include <gtest/gtest.h>

#include <memory>

#include "engine/async/Delay.h"
#include "engine/async/Forget.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using StaticsTest = testing_support::EngineTest;

engine::Task<void> CountLater(std::shared_ptr<int> runs) {
    co_await engine::Delay(0.1);
    ++*runs;
}

// On its way out, queues work of every kind that a reset must not let through.
struct QueuesOnDestroy : engine::Component {
    std::shared_ptr<int> runs;
    void OnDestroy() override {
        engine::Scheduler::After(0.1, engine::TimeKind::Scaled, [r = runs] { ++*r; });
        engine::MainThread::Post([r = runs] { ++*r; });
        engine::Forget(CountLater(runs));
    }
};

TEST_F(StaticsTest, WorkQueuedByDestroyHooksDuringAResetDoesNotSurviveIt) {
    auto runs = std::make_shared<int>(0);
    engine::GameObject::Create("Leaving").AddComponent<QueuesOnDestroy>().runs = runs;

    engine::Engine::ResetStatics();
    EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
    Frames(30);
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(runs.use_count(), 1) << "the reset freed every queued call and task";
}

}  // namespace
