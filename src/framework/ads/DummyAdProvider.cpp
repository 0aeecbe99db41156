/*
 * Plays the part of an advert service with two timed routines, one for loading and one for
 * showing. Load leads to the ready flag, which a show uses up, so each show needs a load before
 * it. The events are raised from inside the routines, in the order the hub expects.
 */
#include "framework/ads/DummyAdProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"

namespace halvicorn {
namespace {

constexpr const char* kNetwork = "Dummy";

}  // namespace

engine::Ref<DummyAdProvider> DummyAdProvider::Create(AdType type) {
    engine::GameObject& object = engine::GameObject::Create(engine::Format("@DummyAdProvider_{0}", AdTypeName(type)));
    object.SetPersistent(true);
    return &object.AddComponent<DummyAdProvider>(type);
}

std::string DummyAdProvider::Network() const { return kNetwork; }

void DummyAdProvider::Load() {
    if (isReady_) return;
    // Only the newest load may finish: with a delay of 0.5 s, loads at 0 s and 0.3 s give one
    // OnLoaded at 0.8 s.
    StopRoutine(loadRoutine_);
    loadRoutine_ = StartRoutine(LoadRoutine());
}

void DummyAdProvider::Show(const AdPlacement& placement) {
    if (!isReady_) {
        engine::Log::Warning(
            engine::Format("[Halvicorn.Ads:Dummy] {0} not ready — call Load first.", AdTypeName(type_)));
        return;
    }
    // The handle is not kept, so a later Load cannot stop a running show before its OnClosed.
    StartRoutine(ShowRoutine(placement));
}

engine::Routine DummyAdProvider::LoadRoutine() {
    if (loadDelaySeconds > 0) co_await engine::WaitRealSeconds{loadDelaySeconds};
    // Set before the event so that an OnLoaded handler can call Show at once.
    isReady_ = true;
    onLoaded_.Raise();
    engine::Log::Info(engine::Format("[Halvicorn.Ads:Dummy] {0} loaded.", AdTypeName(type_)));
}

// Takes the placement by value because the routine outlives the caller's reference once it waits.
engine::Routine DummyAdProvider::ShowRoutine(AdPlacement placement) {
    const float delaySeconds = showDelaySeconds;
    // Cleared before OnDisplayed so that a handler can already load the next advert.
    isReady_ = false;
    onDisplayed_.Raise(placement);
    engine::Log::Info(
        engine::Format("[Halvicorn.Ads:Dummy] {0} shown @ '{1}'.", AdTypeName(type_), placement.value_or("")));
    if (delaySeconds > 0) co_await engine::WaitRealSeconds{delaySeconds};
    onRevenue_.Raise(AdRevenueEvent{.Type = type_,
                                    .AdUnitId = std::nullopt,
                                    .Network = kNetwork,
                                    .Placement = placement,
                                    .Revenue = 0.01,
                                    .Currency = "USD"});
    // The reward goes before the close, since a listener such as UI_RewardedAdButton takes a close
    // with its token still waiting as a cancel.
    if (type_ == AdType::Rewarded) onRewarded_.Raise(placement);
    onClosed_.Raise(placement);
}

}  // namespace halvicorn
