/*
 * Keeps one process-wide holder pointer and the number of the last engine frame that ticked, and
 * lets a tick through only when the caller is the holder and the frame is new.
 */
#include "projectiles/ProjectileTickClaim.h"

#include <cstdint>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "projectiles/ProjectileSystem.h"

namespace quorbit {
namespace {

struct ClaimState {
    const ProjectileTickClaim* holder = nullptr;
    // Frame numbers start at 0 before the first frame.
    std::int64_t tickedFrame = -1;
};

ClaimState& S() {
    static ClaimState state;
    return state;
}

void ResetStatics() { S() = {}; }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

}  // namespace

ProjectileTickClaim::~ProjectileTickClaim() { Release(); }

void ProjectileTickClaim::Take() { S().holder = this; }

void ProjectileTickClaim::Release() {
    if (S().holder == this) S().holder = nullptr;
}

void ProjectileTickClaim::Tick(float dt, float playbackSpeed) {
    ClaimState& state = S();
    const std::int64_t frame = engine::Time::FrameCount();
    if (state.holder != this || state.tickedFrame == frame) return;
    // Marked before the system ticks, so a call reached from inside that tick already finds the
    // frame used.
    state.tickedFrame = frame;
    ProjectileSystem::Tick(dt, playbackSpeed);
}

}  // namespace quorbit
