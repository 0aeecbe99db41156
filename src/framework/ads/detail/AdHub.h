#pragma once
// The ads module's provider slots, one per format, and the relays that raise the hub's events for the
// providers in them. Reached through Ads; main thread only.

#include "engine/core/Event.h"
#include "engine/scene/AnyRef.h"
#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdRevenueEvent.h"
#include "framework/ads/AdType.h"
#include "framework/ads/IAdProvider.h"

namespace halvicorn::detail {

class AdHub {
public:
    using TypeEvent = engine::Event<AdType>;
    using TypePlacementEvent = engine::Event<AdType, const AdPlacement&>;
    // Guarded: a throwing handler is logged and the handlers after it are skipped for that raise.
    using RevenueEvent = engine::Event<const AdRevenueEvent&>;
    using PlacementEvent = engine::Event<const AdPlacement&>;

    AdHub() = delete;

    // Puts the provider into the slot of its Type and relays its events, detaching the provider that was
    // there (the same one included, so it is wired once). None, or a Type outside the formats, changes nothing.
    static void SetProvider(engine::AnyRef<IAdProvider> provider);
    // The slot's provider, valid for this frame; none for an empty slot, a provider whose object has been
    // destroyed or a type outside the formats.
    static IAdProvider* GetProvider(AdType type);

    static TypeEvent& OnLoaded();
    static TypeEvent& OnFailedToLoad();
    static TypePlacementEvent& OnDisplayed();
    static TypePlacementEvent& OnClosed();
    static RevenueEvent& OnRevenue();
    static PlacementEvent& OnRewarded();

    // Detaches and drops every provider and every subscriber.
    static void ResetStatics();
};

}  // namespace halvicorn::detail
