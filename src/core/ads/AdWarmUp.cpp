#include "core/ads/AdWarmUp.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

struct State {
    std::function<void()> preload;
    bool requested = false;
    bool preloaded = false;
};

State& S() {
    static State state;
    return state;
}

void PreloadWhenReady() {
    State& s = S();
    if (s.preloaded || !s.requested || !s.preload) return;
    // Marked before the run, so a preloader that calls back in cannot start a second preload.
    std::function<void()> preload = std::exchange(s.preload, nullptr);
    s.preloaded = true;
    preload();
}

ENGINE_REGISTER_STATICS(Game, &AdWarmUp::ResetStatics);

}  // namespace

void AdWarmUp::SetPreloader(std::function<void()> preload) {
    S().preload = std::move(preload);
    PreloadWhenReady();
}

void AdWarmUp::Request() {
    S().requested = true;
    PreloadWhenReady();
}

void AdWarmUp::ResetStatics() { S() = State{}; }

}  // namespace quorbit
