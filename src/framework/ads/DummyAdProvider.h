#pragma once
// A local provider that simulates an advertising service with fixed delays of real time, so every advert
// path runs without a real service. Loads never fail; a show raises OnDisplayed at once and, after the
// show delay, OnRevenue (0.01 "USD"), OnRewarded for a rewarded ad, then OnClosed. Every started show ends
// with its OnClosed, even when a load comes in between. A delay of 0 or less completes inside the call.
// The waits are routines of the component, so they end with its object; an exception from one of its
// events' handlers ends that step and is logged. Main thread only.

#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/ads/IAdProvider.h"

namespace halvicorn {

class DummyAdProvider final : public engine::Component, public IAdProvider {
public:
    // A provider of that format on a new persistent object named "@DummyAdProvider_" + the format's name;
    // hand it to Ads::SetProvider.
    static engine::Ref<DummyAdProvider> Create(AdType type);

    explicit DummyAdProvider(AdType type) : type_(type) {}

    float loadDelaySeconds = 0.5f;  // real seconds from Load to OnLoaded
    float showDelaySeconds = 1.0f;  // real seconds from OnDisplayed to OnRevenue

    AdType Type() const override { return type_; }
    // Always "Dummy".
    std::string Network() const override;
    bool IsReady() const override { return isReady_; }
    // Nothing when ready; otherwise abandons a load still waiting and starts over.
    void Load() override;
    // Logs a warning and raises nothing when not ready.
    void Show(const AdPlacement& placement) override;
    // Nothing.
    void Hide() override {}

    Signal& OnLoaded() override { return onLoaded_; }
    Signal& OnFailedToLoad() override { return onFailedToLoad_; }
    PlacementSignal& OnDisplayed() override { return onDisplayed_; }
    PlacementSignal& OnClosed() override { return onClosed_; }
    RevenueSignal& OnRevenue() override { return onRevenue_; }
    PlacementSignal& OnRewarded() override { return onRewarded_; }

private:
    engine::Routine LoadRoutine();
    engine::Routine ShowRoutine(AdPlacement placement);

    AdType type_;
    bool isReady_ = false;
    engine::RoutineHandle loadRoutine_;
    Signal onLoaded_;
    Signal onFailedToLoad_;
    PlacementSignal onDisplayed_;
    PlacementSignal onClosed_;
    RevenueSignal onRevenue_;
    PlacementSignal onRewarded_;
};

}  // namespace halvicorn
