/*
 * Checks what becomes of tasks nobody holds: a fault goes to the handler, success and cancellation
 * stay silent, and a reset destroys those still waiting. Pass keeps a probe in its coroutine
 * frame, so the alive counter tells how many forgotten tasks still exist.
 */
#include "engine/async/Forget.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Engine.h"
#include "support/EngineTest.h"
#include "support/LifetimeProbe.h"

namespace {

using engine::Forget;
using engine::Task;
using engine::TaskCompletionSource;
using testing_support::LifetimeProbe;
using ForgetTest = testing_support::EngineTest;

Task<int> Pass(LifetimeProbe, Task<int> input) { co_return co_await std::move(input); }

TEST_F(ForgetTest, ReportsALaterFaultAndNothingForSuccessOrCancellation) {
    int alive = 0;
    std::vector<std::string> faults;
    auto record = [&](std::exception_ptr error) {
        try {
            // An exception_ptr can't be read directly; rethrowing it gives access to the message.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            faults.push_back(e.what());
        }
    };
    TaskCompletionSource<int> failing, succeeding, canceled;
    Forget(Pass(LifetimeProbe(alive), failing.GetTask()), record);
    Forget(Pass(LifetimeProbe(alive), succeeding.GetTask()), record);
    Forget(Pass(LifetimeProbe(alive), canceled.GetTask()), record);
    EXPECT_EQ(alive, 3);

    failing.SetException(std::make_exception_ptr(std::runtime_error("late failure")));
    succeeding.SetResult(1);
    canceled.SetCanceled();
    // Completing a source does not call the handler on the spot; the report comes with the frames
    // stepped below.
    EXPECT_TRUE(faults.empty());
    Frames(3);
    EXPECT_EQ(faults, std::vector<std::string>{"late failure"});
    EXPECT_EQ(alive, 0);
}

TEST_F(ForgetTest, ResetStaticsDestroysAForgottenTaskThatNeverCompletes) {
    int alive = 0;
    TaskCompletionSource<int> never;
    Forget(Pass(LifetimeProbe(alive), never.GetTask()));
    Frames(2);
    EXPECT_EQ(alive, 1);
    engine::Engine::ResetStatics();
    EXPECT_EQ(alive, 0);
    // The waiting frame is gone by now, so this late result must find nothing to resume.
    never.SetResult(1);
    Frames(2);
}

}  // namespace
