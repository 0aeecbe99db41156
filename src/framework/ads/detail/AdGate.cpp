/*
 * Keeps one ad-removal flag in a function-local static and raises an event when it changes.
 * IsRemoved and SetRemoveAds both go through EnsureLoaded, so the stored value is in place before
 * the flag is answered or compared.
 */
#include "framework/ads/detail/AdGate.h"

#include "engine/core/Statics.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn::detail {
namespace {

struct State {
    bool loaded = false;
    bool isRemoved = false;
    AdGate::RemovedEvent removeAdsChanged{
        engine::EventGuard::LogAndStop("[Halvicorn.Ads] OnRemoveAdsChanged handler failed: ")};
};

State& S() {
    static State state;
    return state;
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.isRemoved = platform::Prefs::GetInt(AdGate::PrefsKey, 0) == 1;
}

ENGINE_REGISTER_STATICS(Framework, &AdGate::ResetStatics);

}  // namespace

bool AdGate::IsRemoved() {
    EnsureLoaded();
    return S().isRemoved;
}

void AdGate::SetRemoveAds(bool removed, bool persist) {
    // With 1 stored and nothing read yet, SetRemoveAds(false, true) would otherwise match the
    // default false and return early, leaving the 1 in the store.
    EnsureLoaded();
    State& s = S();
    if (removed == s.isRemoved) return;
    s.isRemoved = removed;
    if (persist) {
        platform::Prefs::SetInt(PrefsKey, removed ? 1 : 0);
        // A failed flush is logged by the store and retried at its next flush.
        (void)platform::Prefs::Flush();
    }
    // Raised last, so a handler that asks IsRemoved gets the new value.
    s.removeAdsChanged.Raise(removed);
}

AdGate::RemovedEvent& AdGate::OnRemoveAdsChanged() { return S().removeAdsChanged; }

void AdGate::ResetStatics() {
    State& s = S();
    s.loaded = false;
    s.isRemoved = false;
    s.removeAdsChanged.Clear();
}

}  // namespace halvicorn::detail
