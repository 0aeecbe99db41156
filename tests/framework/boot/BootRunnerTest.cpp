/*
 * Runs boot sequences and checks their order, events, log lines, failures and saves. Step classes
 * declared in a registry are turned into definitions, then into a sorted schedule, which
 * BootRunner executes while Boot reports progress; explicit step lists go through Boot::RunAsync.
 * What a step does comes from Script, so tests must fill it before they run. A deferred step has
 * two entries, one that starts it and one that awaits it. The fixture clears the script around
 * each test and pumps frames until the run has ended.
 */
#include "framework/boot/Boot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

#include "engine/async/NextFrame.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "framework/boot/BootRunner.h"
#include "framework/boot/BootSchedule.h"
#include "framework/boot/BootStep.h"
#include "framework/save/Save.h"
#include "framework/save/SaveValue.h"
#include "support/EngineTest.h"

namespace bootfixture {

// Each step's behaviour comes from the script, keyed by its name; unscripted steps succeed at once.
std::map<std::string, std::function<engine::Task<void>()>>& Script() {
    // One map for the whole program, because the runner creates the steps itself and tests have no
    // instance to configure.
    static std::map<std::string, std::function<engine::Task<void>()>> script;
    return script;
}

class ScriptedStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override {
        // Looked up when the step runs, not when it is created, so a script can be set at any time
        // before that.
        const auto it = Script().find(Name());
        if (it != Script().end()) return it->second();
        return Done();
    }

private:
    // The lone co_return makes this a coroutine, so the caller gets a real task that is already
    // finished.
    static engine::Task<void> Done() { co_return; }
};

struct Alpha : ScriptedStep {};
struct Beta : ScriptedStep {};
struct Gamma : ScriptedStep {};
struct Delta : ScriptedStep {};
struct Broken : ScriptedStep {
    // Throws while the step is being created, before there is an object whose RunAsync could fail.
    Broken() { throw std::runtime_error("no default"); }
};

// The last step that saved.
class BootTrail : public halvicorn::SaveData {
public:
    // Stored under the key "Step", which is the text the tests look for in the written file.
    halvicorn::SaveValue<std::int32_t> Step{*this, "Step", 0};
};

}  // namespace bootfixture

namespace {

using namespace bootfixture;
using halvicorn::Boot;
using halvicorn::BootRunner;
using halvicorn::BootStepAttribute;
using halvicorn::EntryKind;

class BootRunnerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Script().clear();
    }
    void TearDown() override {
        // The scripted functions hold references to locals of the test that set them, so they must
        // not outlive it.
        Script().clear();
        EngineTest::TearDown();
    }

    // Runs the registry's schedule to its end, a frame at a time.
    void Run(const halvicorn::BootStepRegistry& registry, int maxFrames = 1000) {
        auto task = BootRunner::RunSchedule(BuildSchedule(DiscoverDefinitions(registry)));
        // The limit turns a step that never finishes into a failed assertion instead of an endless
        // loop. The assertion leaves just this helper; the test itself goes on.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frame();
        ASSERT_TRUE(task.IsCompleted());
    }

    static engine::Task<void> Fail(std::string message) {
        throw std::runtime_error(message);
        // Never reached, but it makes the function a coroutine, so the error ends up in the
        // returned task and is not thrown at the caller.
        co_return;
    }

    engine::LogCapture log;
};

std::string Describe(const halvicorn::ScheduleEntry& e) {
    // Indexed by the numeric value of the entry kind, so the names must stay in the order of that
    // enum.
    const char* kinds[] = {"Blocking", "Start", "Await"};
    return std::to_string(e.Order) + " " + kinds[static_cast<int>(e.Kind)] + " " + e.Step->Name() +
           (e.StopOnFailure ? " stop" : "");
}

TEST_F(BootRunnerTest, ScheduleFollowsOrderThenAwaitsThenClassName) {
    halvicorn::BootStepRegistry registry;
    registry.Declare<Beta>({.Order = 5});
    registry.Declare<Alpha>({.Order = 5});
    registry.Declare<Gamma>({.Order = 1, .AwaitOrder = 5, .StopOnFailure = true});
    registry.Declare<Delta>({.Order = 7, .AwaitOrder = 7, .StopOnFailure = true});  // not deferred
    registry.Declare<Alpha>({.Order = 99});                                          // a class is declared once
    registry.Declare<halvicorn::BootStep>({.Order = 0});                             // abstract: skipped

    const auto schedule = BuildSchedule(DiscoverDefinitions(registry));
    std::vector<std::string> described;
    for (const auto& entry : schedule.entries) described.push_back(Describe(entry));
    // At order 5 the await comes before the blocking steps, and Alpha before Beta although Beta
    // was declared first. The stop flag of Gamma sits on its await alone, so its start cannot end
    // the run.
    EXPECT_EQ(described, (std::vector<std::string>{"1 Start Gamma", "5 Await Gamma stop", "5 Blocking Alpha",
                                                   "5 Blocking Beta", "7 Blocking Delta stop"}));
}

TEST_F(BootRunnerTest, AStepThatCannotBeCreatedIsLeftOut) {
    halvicorn::BootStepRegistry registry;
    registry.Declare<Broken>({.Order = 1});
    registry.Declare<Alpha>({.Order = 2});
    Run(registry);
    EXPECT_TRUE(log.Contains("[Halvicorn.Boot] Failed to instantiate Broken: no default"));
    // Broken is not counted at all, so the run is complete after the one step that could be
    // created.
    EXPECT_EQ(Boot::TotalSteps(), 1);
    EXPECT_EQ(Boot::CompletedSteps(), 1);
}

TEST_F(BootRunnerTest, DeferredStepStartsTwiceCompletesOnceAndLogsItsEntries) {
    engine::TaskCompletionSource<void> gamma;
    Script()["Gamma"] = [&] { return gamma.GetTask(); };
    Script()["Alpha"] = [&] {
        // Finishes Gamma's background task while Alpha runs, so the later await finds it already
        // done.
        gamma.SetResult();
        return engine::Task<void>();  // no task: counts as done
    };
    halvicorn::BootStepRegistry registry;
    registry.Declare<Gamma>({.Order = 1, .AwaitOrder = 3});
    registry.Declare<Alpha>({.Order = 2});

    std::vector<std::string> events;
    Boot::OnStepStarting().Add([&](halvicorn::IBootStep& s) { events.push_back("start " + s.Name()); });
    Boot::OnStepCompleted().Add([&](halvicorn::IBootStep& s) {
        events.push_back("done " + s.Name() + " " + std::to_string(Boot::CompletedSteps()));
    });
    int ended = 0;
    Boot::OnAllCompleted().Add([&] { ++ended; });
    Run(registry);

    // Alpha reports 2 because Gamma's start has already been counted as an entry. That start
    // raises no completed event, so Gamma is seen starting twice and done once.
    EXPECT_EQ(events, (std::vector<std::string>{"start Gamma", "start Alpha", "done Alpha 2", "start Gamma",
                                                "done Gamma 3"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(Boot::Progress(), 1.0f);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[Halvicorn.Boot] Starting boot sequence — 3 step(s).",
                                  "[Halvicorn.Boot] (1/3) Gamma starting in background…",
                                  "[Halvicorn.Boot] (2/3) Alpha starting…",
                                  "[Halvicorn.Boot] (2/3) Alpha OK",
                                  "[Halvicorn.Boot] (3/3) Gamma awaiting…",
                                  "[Halvicorn.Boot] (3/3) Gamma OK",
                                  "[Halvicorn.Boot] Boot sequence complete.",
                              }));
}

TEST_F(BootRunnerTest, StopOnFailureAbortsButTheRunStillEndsOnce) {
    Script()["Beta"] = [] { return Fail("boom"); };
    halvicorn::BootStepRegistry registry;
    registry.Declare<Alpha>({.Order = 1});
    registry.Declare<Beta>({.Order = 2, .StopOnFailure = true});
    registry.Declare<Gamma>({.Order = 3});
    int ended = 0, failed = 0;
    Boot::OnAllCompleted().Add([&] { ++ended; });
    Boot::OnStepFailed().Add([&](halvicorn::IBootStep&, std::exception_ptr) { ++failed; });
    Run(registry);

    EXPECT_EQ(ended, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Boot::IsCompleted());
    EXPECT_FALSE(Boot::IsRunning());
    // Only Alpha counts: the step that aborts the run is not added, and Gamma is never started.
    // The total still includes all three.
    EXPECT_EQ(Boot::CompletedSteps(), 1);
    EXPECT_EQ(Boot::TotalSteps(), 3);
    EXPECT_FALSE(Boot::CurrentStepName());
    EXPECT_EQ(log.Count("[Halvicorn.Boot] (2/3) Beta FAILED: boom"), 1);
    EXPECT_EQ(log.Count("[Halvicorn.Boot] Aborting (StopOnFailure)."), 1);
    EXPECT_FALSE(log.Contains("Gamma"));
}

TEST_F(BootRunnerTest, FailureWithoutStopIsCountedAndTheSequenceGoesOn) {
    // Not a coroutine, so it throws from the call itself before a task exists. The runner has to
    // treat this like a task that fails.
    Script()["Alpha"] = []() -> engine::Task<void> { throw std::runtime_error("thrown by the call"); };
    halvicorn::BootStepRegistry registry;
    registry.Declare<Alpha>({.Order = 1});
    registry.Declare<Beta>({.Order = 2});
    Run(registry);
    EXPECT_TRUE(log.Contains("[Halvicorn.Boot] (1/2) Alpha FAILED: thrown by the call"));
    EXPECT_TRUE(log.Contains("[Halvicorn.Boot] (2/2) Beta OK"));
    // Unlike a failure that stops the run, this one is counted, so the progress can still reach
    // the end.
    EXPECT_EQ(Boot::CompletedSteps(), 2);
}

TEST_F(BootRunnerTest, AThrowingHandlerEndsTheRunWithItsError) {
    Boot::OnStepCompleted().Add([](halvicorn::IBootStep&) { throw std::runtime_error("handler broke"); });
    auto run = Boot::RunAsync({std::make_shared<Alpha>(), std::make_shared<Beta>()});
    // No frame is needed: both steps would finish at once, and the handler throws after Alpha,
    // which ends the run before Beta.
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(engine::ErrorMessage(run.Error()), "handler broke");
    EXPECT_FALSE(log.Contains("Beta"));
}

TEST_F(BootRunnerTest, BackgroundFailuresAreReportedAtTheAwaitOrAfterTheEnd) {
    // Gamma fails long before its await; Delta is still running when Beta aborts the run.
    engine::TaskCompletionSource<void> delta;
    // This task has failed as soon as it starts, at order 1, but the failure is reported at the
    // await.
    Script()["Gamma"] = [] { return Fail("early"); };
    Script()["Delta"] = [&] { return delta.GetTask(); };
    Script()["Beta"] = [] { return Fail("abort"); };
    halvicorn::BootStepRegistry registry;
    registry.Declare<Gamma>({.Order = 1, .AwaitOrder = 3});
    registry.Declare<Delta>({.Order = 2, .AwaitOrder = 10});
    registry.Declare<Beta>({.Order = 4, .StopOnFailure = true});
    Run(registry);

    // The five entries are the starts of Gamma and Delta, Gamma's await, Beta and Delta's await.
    // Gamma's await is third, hence 3/5, and Beta aborts before the fifth.
    EXPECT_TRUE(log.Contains("[Halvicorn.Boot] (3/5) Gamma FAILED: early"));
    EXPECT_FALSE(log.Contains("after the sequence ended"));
    // The run has ended without awaiting Delta, so its error must be reported on its own, and
    // once.
    delta.SetException(std::make_exception_ptr(std::runtime_error("late")));
    Frames(3);
    EXPECT_EQ(log.Count("[Halvicorn.Boot] Delta FAILED after the sequence ended: late"), 1);
}

// A step's change, saved at once as the game's steps do.
void SaveStep(int step) {
    halvicorn::Save::Get<BootTrail>()->Step.SetValue(step);
    halvicorn::Save::SaveAll();
}

std::string TrailFile() {
    // Reads the file itself and not the data in memory, to tell what was really written. A missing
    // file gives an empty string.
    std::ifstream in(halvicorn::Save::IO().DocumentPath("BootTrail"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(BootRunnerTest, StepSavesAreWrittenAsOneBeforeTheRunWaitsAndAtItsEnd) {
    int saves = 0;
    // Counts the writes, as the file's content alone would not show that several saves were merged
    // into one.
    halvicorn::Save::Get<BootTrail>()->OnSaved().Add([&] { ++saves; });
    std::string fileAfterTheWait;
    int savesAfterTheWait = -1;
    Script()["Alpha"] = [] {
        SaveStep(1);
        return engine::Task<void>();
    };
    // A coroutine lambda keeps its captures in the lambda object, so this entry must stay in the
    // script, unreplaced, until the step has finished.
    Script()["Beta"] = [&]() -> engine::Task<void> {
        SaveStep(2);
        // The runner must write the held saves before it gives up control here. Alpha's 1 and
        // Beta's 2 become one write holding 2, which the reads after the wait confirm.
        co_await engine::NextFrame();
        fileAfterTheWait = TrailFile();
        savesAfterTheWait = saves;
    };
    Script()["Gamma"] = [] {
        // Neither save is written by itself: both are held, and the single write at the end holds
        // 4. That makes two writes in the whole run.
        SaveStep(3);
        SaveStep(4);
        return engine::Task<void>();
    };
    halvicorn::BootStepRegistry registry;
    registry.Declare<Alpha>({.Order = 1});
    registry.Declare<Beta>({.Order = 2});
    registry.Declare<Gamma>({.Order = 3});
    std::string fileAtTheEnd;
    // Reads inside the handler, so the last write has to come before the completed event is
    // raised.
    Boot::OnAllCompleted().Add([&] { fileAtTheEnd = TrailFile(); });
    Run(registry);

    EXPECT_EQ(fileAfterTheWait, R"({"Step":2})");
    EXPECT_EQ(savesAfterTheWait, 1);
    EXPECT_EQ(fileAtTheEnd, R"({"Step":4})");
    EXPECT_EQ(saves, 2);

    // A run that a handler's error ends still writes what it held, and saves are not held after it.
    Boot::OnAllCompleted().Clear();
    Boot::OnStepCompleted().Add([](halvicorn::IBootStep&) { throw std::runtime_error("handler broke"); });
    Script()["Alpha"] = [] {
        SaveStep(5);
        return engine::Task<void>();
    };
    auto broken = Boot::RunAsync({std::make_shared<Alpha>()});
    ASSERT_TRUE(broken.IsFaulted());
    EXPECT_EQ(TrailFile(), R"({"Step":5})");
    // Outside a run nothing is held, so this save reaches the file at once.
    SaveStep(6);
    EXPECT_EQ(TrailFile(), R"({"Step":6})");
}

TEST_F(BootRunnerTest, EmptyScheduleAndExplicitListsAndASecondRun) {
    int ended = 0;
    Boot::OnAllCompleted().Add([&] { ++ended; });
    auto empty = Boot::RunAsync(std::vector<std::shared_ptr<halvicorn::IBootStep>>{});
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Halvicorn.Boot] Starting boot sequence — 0 step(s).",
                                                        "[Halvicorn.Boot] Boot sequence complete."}));
    // With no steps the progress stays at 0 even after completion, so completion cannot be read
    // from it.
    EXPECT_FLOAT_EQ(Boot::Progress(), 0.0f);

    engine::TaskCompletionSource<void> beta;
    // Holds the first run open at its first step, so the second call meets a run in progress.
    Script()["Beta"] = [&] { return beta.GetTask(); };
    Script()["Alpha"] = [] { return Fail("not fatal"); };
    auto run = Boot::RunAsync({std::make_shared<Beta>(), std::make_shared<Alpha>()});
    EXPECT_TRUE(Boot::IsRunning());
    auto second = Boot::RunAsync({std::make_shared<Gamma>()});
    // The refused call returns a finished task and leaves the first run alone, so awaiting it says
    // nothing about that run.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(log.Contains("[Halvicorn.Boot] RunAsync called while already running. Ignoring."));
    beta.SetResult();
    Frames(3);
    ASSERT_TRUE(run.IsCompleted());
    // Alpha's failure does not stop a run made from a plain list, and it is counted like a
    // success.
    EXPECT_EQ(Boot::CompletedSteps(), 2);
    EXPECT_FALSE(log.Contains("Gamma"));
}
}  // namespace
