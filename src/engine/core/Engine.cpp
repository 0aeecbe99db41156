#include "engine/core/Engine.h"

#include "engine/core/FramePollers.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {

void Engine::ResetStatics() { Statics::ResetAll(); }

void Engine::Tick(double realSeconds) {
    // Clocks.
    Time::BeginFrame(realSeconds);
    // Outside services: HTTP transfers and other polled I/O.
    FramePollers::PollAll();
    // Timers.
    Scheduler::Update();
    // Tweens: after late updates, so they see the frame's final state.
    Tweens::Update();
    // Deferred calls: task continuations and work posted from other threads.
    MainThread::RunPending();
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
