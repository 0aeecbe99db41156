#pragma once
// The game's one door to adverts, whichever service serves them: a provider slot per format, the
// ad-removal flag and the hub's relayed events. No member throws for a missing provider: every
// operation on an empty slot does nothing (IsReady false, GetProvider none). Main thread only; the state
// lives in the hub, the gate and FrequencyCap, each reset with the statics.

#include "engine/scene/AnyRef.h"
#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdType.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/detail/AdGate.h"
#include "framework/ads/detail/AdHub.h"

namespace halvicorn {

class Ads {
public:
    Ads() = delete;

    // Puts the provider into the slot of its Type: a plain one shared, one on a scene object watched (a
    // destroyed one empties its slot). The one it replaces stops relaying at once. Setting the same
    // provider again wires it once; none, or a Type outside the formats, changes nothing.
    static void SetProvider(engine::AnyRef<IAdProvider> provider);
    // The slot's provider, valid for this frame; none for an empty slot, a provider whose object has been
    // destroyed or a type outside the formats.
    static IAdProvider* GetProvider(AdType type);

    // Whether ads are removed ("Halvicorn.Ads.IsRemoved" is read at the first question).
    static bool IsRemoved();
    // Changes the removal flag; with persist it is also stored and flushed. See detail::AdGate.
    static void SetRemoveAds(bool removed, bool persist);
    // (removed); guarded.
    static detail::AdGate::RemovedEvent& OnRemoveAdsChanged();

    // False without provider.
    static bool IsReady(AdType type);
    static void Load(AdType type);
    // Shows unless ads are removed (rewarded ads never are) or FrequencyCap refuses the request.
    static void Show(AdType type, const AdPlacement& placement);
    // Not gated by the removal flag.
    static void Hide(AdType type);

    static void ShowBanner(const AdPlacement& placement) { Show(AdType::Banner, placement); }
    static void HideBanner() { Hide(AdType::Banner); }
    static bool IsInterstitialReady() { return IsReady(AdType::Interstitial); }
    static void LoadInterstitial() { Load(AdType::Interstitial); }
    static void ShowInterstitial(const AdPlacement& placement) { Show(AdType::Interstitial, placement); }
    static bool IsRewardedReady() { return IsReady(AdType::Rewarded); }
    static void LoadRewarded() { Load(AdType::Rewarded); }
    static void ShowRewarded(const AdPlacement& placement) { Show(AdType::Rewarded, placement); }
    static bool IsAppOpenReady() { return IsReady(AdType::AppOpen); }
    static void LoadAppOpen() { Load(AdType::AppOpen); }
    static void ShowAppOpen(const AdPlacement& placement) { Show(AdType::AppOpen, placement); }

    // (type) of the provider that raised it.
    static detail::AdHub::TypeEvent& OnLoaded() { return detail::AdHub::OnLoaded(); }
    static detail::AdHub::TypeEvent& OnFailedToLoad() { return detail::AdHub::OnFailedToLoad(); }
    // (type, placement).
    static detail::AdHub::TypePlacementEvent& OnDisplayed() { return detail::AdHub::OnDisplayed(); }
    static detail::AdHub::TypePlacementEvent& OnClosed() { return detail::AdHub::OnClosed(); }
    // Guarded: a throwing handler is logged, the later ones skipped, and the provider's raise returns normally.
    static detail::AdHub::RevenueEvent& OnRevenue() { return detail::AdHub::OnRevenue(); }
    // (placement).
    static detail::AdHub::PlacementEvent& OnRewarded() { return detail::AdHub::OnRewarded(); }
};

}  // namespace halvicorn
