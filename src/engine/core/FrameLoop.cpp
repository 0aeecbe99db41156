#include "engine/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void FrameLoop::Frame() {
    const bool paced = def_.realtime || MainThread::OutsideWorkInFlight() > 0;
    if (!paced) {
        anchored_ = false;
    } else {
        if (!anchored_) {
            wallAnchor_ = WallSeconds();
            virtualAnchor_ = Time::RealtimeSinceStartup();
            anchored_ = true;
        }
        const double due = wallAnchor_ + (Time::RealtimeSinceStartup() + def_.frameSeconds - virtualAnchor_);
        const double wait = due - WallSeconds();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    Engine::Tick(def_.frameSeconds);
}

void FrameLoop::RunFor(double seconds) {
    const double end = Time::RealtimeSinceStartup() + seconds - 1e-9;
    while (Time::RealtimeSinceStartup() < end) Frame();
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = Time::RealtimeSinceStartup() + maxSeconds - 1e-9;
    while (!done() && Time::RealtimeSinceStartup() < end) Frame();
    return done();
}

}  // namespace engine
