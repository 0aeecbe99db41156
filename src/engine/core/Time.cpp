/*
 * Accumulates the frame clocks from the seconds handed to BeginFrame; the getters return what is
 * stored and compute nothing.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {
namespace {

struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

float Time::DeltaTime() { return S().deltaTime; }
float Time::UnscaledDeltaTime() { return S().unscaledDeltaTime; }
double Time::TimeSinceStart() { return S().time; }
double Time::UnscaledTime() { return S().unscaledTime; }
double Time::RealtimeSinceStartup() { return S().realtime; }
std::int64_t Time::FrameCount() { return S().frameCount; }
float Time::TimeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }

void Time::BeginFrame(double realSeconds) {
    State& s = S();
    // Negative input counts as a frame of zero length, so no clock runs backwards.
    const double dt = std::max(0.0, realSeconds);
    s.unscaledDeltaTime = static_cast<float>(dt);
    s.deltaTime = static_cast<float>(dt * s.timeScale);
    s.unscaledTime += dt;
    s.realtime += dt;
    // Adds the rounded float that DeltaTime returns rather than the double product, so both agree.
    // With dt 0.02 and scale 0.5 this clock grows by about 0.01 while realtime grows by 0.02.
    s.time += static_cast<double>(s.deltaTime);
    ++s.frameCount;
}

void Time::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Engine, &Time::ResetStatics);

}  // namespace engine
