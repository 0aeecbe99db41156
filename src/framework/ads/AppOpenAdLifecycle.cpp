#include "framework/ads/AppOpenAdLifecycle.h"

#include <limits>
#include <memory>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "framework/ads/Ads.h"

namespace halvicorn {
namespace {

struct State {
    AppOpenAdLifecycle* instance = nullptr;
    std::unique_ptr<AppOpenAdLifecycle> created;
};

State& S() {
    static State state;
    return state;
}

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

ENGINE_REGISTER_STATICS(&AppOpenAdLifecycle::ResetStatics);

}  // namespace

AppOpenAdLifecycle& AppOpenAdLifecycle::EnsureExists() {
    State& s = S();
    if (!s.instance) s.created = std::make_unique<AppOpenAdLifecycle>();
    return *s.instance;
}

AppOpenAdLifecycle::AppOpenAdLifecycle() : lastShownAt_(-std::numeric_limits<float>::infinity()) {
    State& s = S();
    if (s.instance) return;
    s.instance = this;
    live_ = true;
    gameStartTime_ = Now();
}

AppOpenAdLifecycle::~AppOpenAdLifecycle() {
    if (S().instance == this) S().instance = nullptr;
}

bool AppOpenAdLifecycle::IsLive() const { return live_; }

void AppOpenAdLifecycle::OnApplicationPause(bool paused) {
    if (!live_) return;
    if (paused) {
        wasPaused_ = true;
        return;
    }
    if (!wasPaused_) return;
    wasPaused_ = false;
    TryShow();
}

void AppOpenAdLifecycle::OnApplicationFocus(bool hasFocus) {
    if (!live_ || !hasFocus) return;
    if (Now() - gameStartTime_ >= coldStartGraceSeconds) TryShow();
}

void AppOpenAdLifecycle::TryShow() {
    if (Ads::IsRemoved()) return;
    const float now = Now();
    if (now - gameStartTime_ < coldStartGraceSeconds) return;
    if (cooldownSeconds > now - lastShownAt_) return;
    if (!Ads::IsAppOpenReady()) {
        Ads::LoadAppOpen();
        return;
    }
    lastShownAt_ = now;
    Ads::ShowAppOpen(placement);
}

void AppOpenAdLifecycle::ResetStatics() {
    State& s = S();
    s.instance = nullptr;
    s.created.reset();
}

}  // namespace halvicorn
