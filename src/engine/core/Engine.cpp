#include "engine/core/Engine.h"

#include "engine/core/FramePollers.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"

namespace engine {

void Engine::ResetStatics() { Statics::ResetAll(); }

void Engine::Tick(double realSeconds) {
    // Clocks.
    Time::BeginFrame(realSeconds);
    // App signals: pause, focus and quit, to components and listeners.
    Application::DeliverSignals();
    // Input: the reported pointer and text input becomes this frame's state and event stream.
    Input::BeginFrame();
    // Outside services: HTTP transfers and other polled I/O.
    FramePollers::PollAll();
    // Timers.
    Scheduler::Update();
    // Scene loads: asynchronous loads and unloads advance, loaded scenes are built.
    SceneManager::RunOperations();
    // Starts: components before their first update.
    SceneGraph::RunStarts();
    // Routines waiting for a frame, seconds or a condition.
    RoutineRunner::RunFramePhase();
    // Updates.
    SceneGraph::RunUpdates();
    // Late updates.
    SceneGraph::RunLateUpdates();
    // Tweens: after late updates, so they see the frame's final state.
    Tweens::Update();
    // UI canvases, after all moves: roots refitted to a new screen, marked layouts, the pre-draw notification.
    Canvas::UpdateCanvases();
    // Routines waiting for the end of the frame.
    RoutineRunner::RunEndOfFramePhase();
    // Deferred calls: task continuations and work posted from other threads.
    MainThread::RunPending();
    // Destroy queue, last.
    SceneGraph::RunDestroyQueue();
}

void Engine::Advance(double realSeconds, double step) {
    double left = realSeconds;
    while (left > 1e-9) {
        const double dt = left < step ? left : step;
        Tick(dt);
        left -= dt;
    }
}

}  // namespace engine
