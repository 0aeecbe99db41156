/*
 * Drives coroutines through StartRoutine and simulated frames, and checks when they resume, where
 * their errors go and when their memory is released. A routine belongs to the component that
 * started it, so stopping it, disabling its object or destroying either one ends it. Tests follow
 * progress through step lists and counters, and follow release through the count of live Probe
 * objects. Tests that loop over cases reset the engine after each one, so that no host or routine
 * carries over.
 */
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineRunner;
// The journal outlives the objects: TearDown destroys them, and they record that too.
class RoutineTest : public testing_support::EngineTest {
protected:
    testing_support::Journal journal;
};
using Steps = std::vector<std::string>;

struct Host : engine::Component {};

// Counts live copies, so a test sees whether a routine's frame freed what it captured.
struct Probe {
    // Shared by all tests and compared with absolute values, so a frame leaked in one test would
    // upset the later ones too.
    static inline int alive = 0;
    Probe() { ++alive; }
    Probe(const Probe&) { ++alive; }
    // Both sides are already counted when one is assigned to the other, so the count must not
    // change here.
    Probe& operator=(const Probe&) = default;
    ~Probe() { --alive; }
};

// The probe comes by value, so a copy lives in the coroutine frame and is destroyed with it. The
// counter is a reference and has to outlive the routine.
Routine Forever(Probe probe, int& steps) {
    (void)probe;
    for (;;) {
        ++steps;
        co_await engine::WaitFrame{};
    }
}

// The inner routine is moved in and awaited, so its frame depends on the outer one: ending the
// outer routine has to release both.
Routine Wrapped(Routine inner) { co_await std::move(inner); }

Host& MakeHost(const char* name = "Host") { return GameObject::Create(name).AddComponent<Host>(); }

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheNextOneInTheRoutinesPhase) {
    auto& recorder = GameObject::Create("Host").AddComponent<testing_support::LifecycleRecorder>(journal, "h");
    // Lets the recorder's Start pass, so that after the clear the journal holds just the routine's
    // steps and the regular updates.
    Frame();
    journal.clear();
    // The journal is a parameter and not a capture: a coroutine frame keeps its parameters, while
    // captures stay in the lambda object, which has to outlive every resumption that uses them.
    auto routine = [](testing_support::Journal& j) -> Routine {
        j.push_back("step 1");
        co_await engine::WaitFrame{};
        j.push_back("step 2");
        co_await engine::WaitEndOfFrame{};
        j.push_back("end of frame");
    };
    const engine::RoutineHandle handle = recorder.StartRoutine(routine(journal));
    EXPECT_EQ(journal, Steps{"step 1"});
    EXPECT_TRUE(RoutineRunner::IsRunning(handle));
    Frame();
    // WaitFrame resumes ahead of Update, and WaitEndOfFrame after LateUpdate of that same frame,
    // so one Frame call is enough to finish the routine.
    EXPECT_EQ(journal, (Steps{"step 1", "step 2", "h:Update", "h:LateUpdate", "end of frame"}));
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
}

TEST_F(RoutineTest, EachWaitEndsInTheFrameItShould) {
    int flag = 0;
    struct Case {
        const char* what;
        std::function<Routine()> wait;
        int frame;  // 0.1 s frames at time scale 0.5; the frame in which the routine goes on
    };
    // Each frame adds 0.1 s of real time but 0.1 * 0.5 = 0.05 s of scaled time. Waiting 0.5 s
    // therefore takes 10 frames when scaled and 5 when real.
    const Case cases[] = {
        {"next frame", [] { return [](auto) -> Routine { co_await engine::WaitFrame{}; }(0); }, 1},
        {"scaled seconds", [] { return [](auto) -> Routine { co_await engine::WaitSeconds{0.5}; }(0); }, 10},
        {"real seconds", [] { return [](auto) -> Routine { co_await engine::WaitRealSeconds{0.5}; }(0); }, 5},
        {"zero seconds still waits a frame",
         [] { return [](auto) -> Routine { co_await engine::WaitSeconds{0}; }(0); }, 1},
        {"a condition",
         [&] {
             // The flag goes up by one before each frame, so the condition first holds in the
             // third.
             return [](int* f) -> Routine { co_await engine::WaitUntil{[f] { return *f >= 3; }}; }(&flag);
         },
         3},
        {"a nested routine to its end",
         [] {
             return [](auto) -> Routine {
                 // One frame for WaitFrame and two of 0.1 s for the 0.2 s wait make three. The
                 // outer routine ends in the frame in which the inner one does, without a further
                 // wait.
                 co_await [](auto) -> Routine {
                     co_await engine::WaitFrame{};
                     co_await engine::WaitRealSeconds{0.2};
                 }(0);
             }(0);
         },
         3},
    };
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(0.5f);
        flag = 0;
        const engine::RoutineHandle handle = MakeHost().StartRoutine(c.wait());
        int frame = 0;
        // The limit keeps a routine that never ends from hanging the test; it then fails on the
        // frame count.
        while (RoutineRunner::IsRunning(handle) && frame < 100) {
            ++flag;
            Frame(0.1);
            ++frame;
        }
        EXPECT_EQ(frame, c.frame) << c.what;
        // Removes this case's host before the next one is made. The time scale is set again at the
        // top of the loop.
        engine::Engine::ResetStatics();
    }
}

TEST_F(RoutineTest, NestedRoutineRunsItsFirstStepAtOnceAndPassesItsErrorToTheParent) {
    Steps steps;
    auto child = [](Steps& s) -> Routine {
        s.push_back("child 1");
        co_await engine::WaitFrame{};
        // Thrown after a wait, when the first call into the parent has long returned, so the error
        // has to reach the parent through its resumption.
        throw std::runtime_error("child broke");
    };
    // This lambda reaches child through a capture, which lives in the lambda object and not in the
    // coroutine frame, so both lambdas must stay alive while the routine runs.
    auto parent = [&](Steps& s) -> Routine {
        s.push_back("parent 1");
        try {
            co_await child(s);
        } catch (const std::exception& e) {
            s.push_back(std::string("caught ") + e.what());
        }
        s.push_back("parent 2");
    };
    MakeHost().StartRoutine(parent(steps));
    EXPECT_EQ(steps, (Steps{"parent 1", "child 1"}));
    Frame();
    // The child's error, the parent's catch and the parent's next step all fall within one frame.
    EXPECT_EQ(steps, (Steps{"parent 1", "child 1", "caught child broke", "parent 2"}));
}

TEST_F(RoutineTest, UncaughtErrorIsLoggedAndStopsTheRoutine) {
    engine::LogCapture log;
    auto failing = []() -> Routine {
        co_await engine::WaitFrame{};
        throw std::runtime_error("out of range");
    };
    const engine::RoutineHandle handle = MakeHost("Spinner").StartRoutine(failing());
    Frame();
    // The error does not escape from Frame: it ends this routine and is reported with the name of
    // the object it ran on.
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
    EXPECT_TRUE(log.Contains("[Engine] Routine on 'Spinner' failed: out of range"));
}

TEST_F(RoutineTest, RoutinesStopAndFreeWhatTheyHoldWhenStoppedOrTheirObjectGoes) {
    struct Case {
        const char* what;
        std::function<void(Host&, engine::RoutineHandle)> end;
        bool freedAtOnce;  // else at the end of the frame
    };
    // Stopping and disabling release the coroutine frame inside the call. Destroying is deferred,
    // so the probe still counts 1 after the call and drops to 0 in the frame that follows.
    const Case cases[] = {
        {"StopRoutine", [](Host& h, engine::RoutineHandle r) { h.StopRoutine(r); }, true},
        {"StopAllRoutines", [](Host& h, engine::RoutineHandle) { h.StopAllRoutines(); }, true},
        {"object disabled", [](Host& h, engine::RoutineHandle) { h.GetGameObject().SetActive(false); }, true},
        {"parent disabled",
         [](Host& h, engine::RoutineHandle) { h.GetGameObject().Parent()->SetActive(false); }, true},
        {"object destroyed", [](Host& h, engine::RoutineHandle) { engine::SceneGraph::Destroy(&h.GetGameObject()); },
         false},
        {"component destroyed", [](Host& h, engine::RoutineHandle) { engine::SceneGraph::Destroy(&h); }, false},
    };
    // The second round puts the probe in an inner routine, where it is released only if ending the
    // outer routine reaches the inner one.
    for (const bool nested : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(nested ? "inside a nested routine" : "directly");
            GameObject& parent = GameObject::Create("Parent");
            Host& host = GameObject::Create("Host", &parent).AddComponent<Host>();
            int steps = 0;
            // The argument and its copy in the coroutine frame both count for a moment; once the
            // call is over, just the copy in the frame remains.
            Routine routine = Forever(Probe{}, steps);
            const engine::RoutineHandle handle =
                host.StartRoutine(nested ? Wrapped(std::move(routine)) : std::move(routine));
            Frame();
            ASSERT_EQ(Probe::alive, 1) << c.what;
            c.end(host, handle);
            EXPECT_EQ(Probe::alive, c.freedAtOnce ? 0 : 1) << c.what;
            Frame();
            EXPECT_EQ(Probe::alive, 0) << c.what;
            EXPECT_FALSE(RoutineRunner::IsRunning(handle)) << c.what;
            // Read after the frame that carries out a deferred destruction, because the routine
            // may still take a step in that frame.
            const int stepsAtEnd = steps;
            Frames(3);
            EXPECT_EQ(steps, stepsAtEnd) << c.what;
            engine::Engine::ResetStatics();
        }
    }
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnObjectIsFreedAfterItsStep) {
    Host& host = MakeHost();
    auto selfStopping = [](Host& h, Probe probe) -> Routine {
        (void)probe;
        co_await engine::WaitFrame{};
        // This ends the routine from within its own step. The frame holds the parameters still in
        // use here, so its release has to wait until the step reaches the next co_await.
        h.GetGameObject().SetActive(false);
        EXPECT_EQ(Probe::alive, 1) << "still running this step";
        co_await engine::WaitFrame{};
        ADD_FAILURE() << "resumed after its object was disabled";
    };
    const engine::RoutineHandle handle = host.StartRoutine(selfStopping(host, Probe{}));
    Frame();
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
    engine::LogCapture log;
    Host& host = MakeHost("Sleeper");
    host.GetGameObject().SetActive(false);
    int steps = 0;
    // Calling Forever builds the coroutine frame without running the body, so steps stays 0. The
    // refused routine is then destroyed along with its probe, and the caller gets an invalid
    // handle.
    const engine::RoutineHandle handle = host.StartRoutine(Forever(Probe{}, steps));
    EXPECT_FALSE(handle.Valid());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_TRUE(log.Contains("[Engine] Routine not started: 'Sleeper' is inactive."));
}

}  // namespace
