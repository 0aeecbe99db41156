/*
 * Computes UTC as a base Unix time plus the frame-clock seconds passed since that base was taken.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

double SystemUnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct State {
    double baseUnix = SystemUnixSeconds();
    double baseRealtime = 0;
    std::int32_t localOffset = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

double WallClock::UtcNowSeconds() {
    return S().baseUnix + (Time::RealtimeSinceStartup() - S().baseRealtime);
}

// Floor rather than a plain cast, so times before 1970 also round down: -0.5 gives -1, not 0.
std::int64_t WallClock::UtcNowUnix() { return static_cast<std::int64_t>(std::floor(UtcNowSeconds())); }

void WallClock::SetUtcNow(double unixSeconds) {
    S().baseUnix = unixSeconds;
    S().baseRealtime = Time::RealtimeSinceStartup();
}

std::int32_t WallClock::LocalOffsetSeconds() { return S().localOffset; }
void WallClock::SetLocalOffsetSeconds(std::int32_t offset) { S().localOffset = offset; }

void WallClock::ResetStatics() {
    S().baseUnix = SystemUnixSeconds();
    // Uses 0 instead of reading Time, whose reset belongs to the same stage and may run later; a
    // reading from before it would shift the clock.
    S().baseRealtime = 0;
    S().localOffset = 0;
}

ENGINE_REGISTER_STATICS(Engine, &WallClock::ResetStatics);

}  // namespace engine
