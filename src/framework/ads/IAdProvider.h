#pragma once
// One advertising service for one format, plugged into the ads hub (Ads::SetProvider).
//
// What the hub expects: Type never changes. After Show(placement) the provider raises OnDisplayed when
// the ad is up; for a rewarded ad OnRewarded once the reward is earned, always before that show's
// OnClosed; OnRevenue for each paid impression; and OnClosed when the ad is dismissed and also when
// displaying it failed, since callers end their wait on OnClosed only. Events carry the placement of the
// request that caused them (or none) and are raised on the main thread.

#include <string>

#include "engine/core/Event.h"
#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdRevenueEvent.h"
#include "framework/ads/AdType.h"

namespace halvicorn {

class IAdProvider {
public:
    using Signal = engine::Event<>;
    using PlacementSignal = engine::Event<const AdPlacement&>;
    using RevenueSignal = engine::Event<const AdRevenueEvent&>;

    virtual ~IAdProvider() = default;

    // The format served; the same value for the provider's whole life.
    virtual AdType Type() const = 0;
    // Display name of the serving network.
    virtual std::string Network() const = 0;
    // True when an ad is loaded and Show would display it now.
    virtual bool IsReady() const = 0;
    // Starts loading an ad; the outcome comes as OnLoaded or OnFailedToLoad.
    virtual void Load() = 0;
    // Displays the loaded ad for the placement.
    virtual void Show(const AdPlacement& placement) = 0;
    // Removes a visible ad (banners; other formats may ignore it).
    virtual void Hide() = 0;

    virtual Signal& OnLoaded() = 0;
    virtual Signal& OnFailedToLoad() = 0;
    virtual PlacementSignal& OnDisplayed() = 0;
    virtual PlacementSignal& OnClosed() = 0;
    virtual RevenueSignal& OnRevenue() = 0;
    virtual PlacementSignal& OnRewarded() = 0;
};

}  // namespace halvicorn
