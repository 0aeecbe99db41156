#include "framework/ads/Ads.h"

#include <utility>

#include "framework/ads/FrequencyCap.h"

namespace halvicorn {

void Ads::SetProvider(std::shared_ptr<IAdProvider> provider) { detail::AdHub::SetProvider(std::move(provider)); }

std::shared_ptr<IAdProvider> Ads::GetProvider(AdType type) { return detail::AdHub::GetProvider(type); }

bool Ads::IsRemoved() { return detail::AdGate::IsRemoved(); }

void Ads::SetRemoveAds(bool removed, bool persist) { detail::AdGate::SetRemoveAds(removed, persist); }

detail::AdGate::RemovedEvent& Ads::OnRemoveAdsChanged() { return detail::AdGate::OnRemoveAdsChanged(); }

bool Ads::IsReady(AdType type) {
    const std::shared_ptr<IAdProvider> provider = GetProvider(type);
    return provider && provider->IsReady();
}

void Ads::Load(AdType type) {
    if (const std::shared_ptr<IAdProvider> provider = GetProvider(type)) provider->Load();
}

void Ads::Show(AdType type, const AdPlacement& placement) {
    if (type != AdType::Rewarded && IsRemoved()) return;
    if (!FrequencyCap::Allow(type, placement)) return;
    if (const std::shared_ptr<IAdProvider> provider = GetProvider(type)) provider->Show(placement);
}

void Ads::Hide(AdType type) {
    if (const std::shared_ptr<IAdProvider> provider = GetProvider(type)) provider->Hide();
}

}  // namespace halvicorn
