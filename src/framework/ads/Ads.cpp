/*
 * Forwards the game's advert calls to the hub, the removal gate and the frequency cap, and holds
 * no state itself. Each operation looks its provider up afresh, because the pointer is only valid
 * for the current frame.
 */
#include "framework/ads/Ads.h"

#include <utility>

#include "framework/ads/FrequencyCap.h"

namespace halvicorn {

void Ads::SetProvider(engine::AnyRef<IAdProvider> provider) { detail::AdHub::SetProvider(std::move(provider)); }

IAdProvider* Ads::GetProvider(AdType type) { return detail::AdHub::GetProvider(type); }

bool Ads::IsRemoved() { return detail::AdGate::IsRemoved(); }

void Ads::SetRemoveAds(bool removed, bool persist) { detail::AdGate::SetRemoveAds(removed, persist); }

detail::AdGate::RemovedEvent& Ads::OnRemoveAdsChanged() { return detail::AdGate::OnRemoveAdsChanged(); }

bool Ads::IsReady(AdType type) {
    IAdProvider* provider = GetProvider(type);
    return provider && provider->IsReady();
}

void Ads::Load(AdType type) {
    if (IAdProvider* provider = GetProvider(type)) provider->Load();
}

void Ads::Show(AdType type, const AdPlacement& placement) {
    // The removal check comes before the cap because Allow records the request as a show; a
    // request blocked here must not start a cooldown.
    if (type != AdType::Rewarded && IsRemoved()) return;
    if (!FrequencyCap::Allow(type, placement)) return;
    if (IAdProvider* provider = GetProvider(type)) provider->Show(placement);
}

void Ads::Hide(AdType type) {
    if (IAdProvider* provider = GetProvider(type)) provider->Hide();
}

}  // namespace halvicorn
