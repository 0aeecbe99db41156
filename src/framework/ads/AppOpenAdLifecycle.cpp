/*
 * Tries to show an app-open advert when the application resumes or regains focus. Both signals end
 * in TryShow, which applies the removal flag, grace period, cooldown and readiness in that order.
 * Awake claims the single live instance, and one that fails to claim it ignores the signals.
 */
#include "framework/ads/AppOpenAdLifecycle.h"


#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/ads/Ads.h"

namespace halvicorn {
namespace {

// The scene graph owns the object; its reset destroys it with everything else.
AppOpenAdLifecycle*& Instance() {
    static AppOpenAdLifecycle* instance = nullptr;
    return instance;
}

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

ENGINE_REGISTER_STATICS(Framework, &AppOpenAdLifecycle::ResetStatics);

}  // namespace

AppOpenAdLifecycle& AppOpenAdLifecycle::EnsureExists() {
    if (!Instance()) {
        engine::GameObject& object = engine::GameObject::Create(std::string(ObjectName));
        object.SetPersistent(true);
        object.AddComponent<AppOpenAdLifecycle>();
    }
    // Relies on Awake having filled Instance() while AddComponent ran.
    return *Instance();
}

void AppOpenAdLifecycle::Awake() {
    if (Instance()) return;
    Instance() = this;
    live_ = true;
    gameStartTime_ = Now();
}

void AppOpenAdLifecycle::OnDestroy() {
    // An inert duplicate being destroyed must not clear the live one's registration.
    if (Instance() == this) Instance() = nullptr;
}

bool AppOpenAdLifecycle::IsLive() const { return live_; }

void AppOpenAdLifecycle::OnApplicationPause(bool paused) {
    if (!live_) return;
    if (paused) {
        wasPaused_ = true;
        return;
    }
    // A resume signal with no pause before it is not a return to the app.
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
    // The initial minus infinity makes the elapsed time infinite, so the first show passes. After
    // a show at 50 s with a cooldown of 30, tries are refused until 80 s, including a second
    // signal from the same return.
    if (cooldownSeconds > now - lastShownAt_) return;
    if (!Ads::IsAppOpenReady()) {
        // This return shows nothing; the loaded advert serves a later one.
        Ads::LoadAppOpen();
        return;
    }
    lastShownAt_ = now;
    Ads::ShowAppOpen(placement);
}

void AppOpenAdLifecycle::ResetStatics() { Instance() = nullptr; }

}  // namespace halvicorn
