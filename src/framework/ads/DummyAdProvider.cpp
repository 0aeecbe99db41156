#include "framework/ads/DummyAdProvider.h"

#include <exception>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/Forget.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace halvicorn {
namespace {

constexpr const char* kNetwork = "Dummy";

// A routine's error would otherwise vanish with its task.
void LogFault(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Halvicorn.Ads:Dummy] ") + e.what());
    } catch (...) {
        engine::Log::Error("[Halvicorn.Ads:Dummy] unknown error");
    }
}

}  // namespace

std::shared_ptr<DummyAdProvider> DummyAdProvider::Create(AdType type) {
    return std::shared_ptr<DummyAdProvider>(new DummyAdProvider(type));
}

DummyAdProvider::DummyAdProvider(AdType type)
    : type_(type), objectName_(engine::Format("@DummyAdProvider_{0}", AdTypeName(type))) {}

std::string DummyAdProvider::Network() const { return kNetwork; }

void DummyAdProvider::Load() {
    if (isReady_) return;
    loadCancel_.Cancel();
    loadCancel_ = engine::CancellationTokenSource();
    engine::Forget(LoadRoutine(weak_from_this(), loadDelaySeconds, loadCancel_.Token()), LogFault);
}

void DummyAdProvider::Show(const AdPlacement& placement) {
    if (!isReady_) {
        engine::Log::Warning(
            engine::Format("[Halvicorn.Ads:Dummy] {0} not ready — call Load first.", AdTypeName(type_)));
        return;
    }
    engine::Forget(ShowRoutine(weak_from_this(), showDelaySeconds, placement), LogFault);
}

engine::Task<void> DummyAdProvider::LoadRoutine(std::weak_ptr<DummyAdProvider> weak, float delaySeconds,
                                                engine::CancellationToken token) {
    if (delaySeconds > 0) co_await engine::Delay(delaySeconds, token);
    const std::shared_ptr<DummyAdProvider> self = weak.lock();
    if (!self) co_return;
    self->isReady_ = true;
    self->onLoaded_.Raise();
    engine::Log::Info(engine::Format("[Halvicorn.Ads:Dummy] {0} loaded.", AdTypeName(self->type_)));
}

engine::Task<void> DummyAdProvider::ShowRoutine(std::weak_ptr<DummyAdProvider> weak, float delaySeconds,
                                                AdPlacement placement) {
    {
        const std::shared_ptr<DummyAdProvider> self = weak.lock();
        if (!self) co_return;
        self->isReady_ = false;
        self->onDisplayed_.Raise(placement);
        engine::Log::Info(engine::Format("[Halvicorn.Ads:Dummy] {0} shown @ '{1}'.", AdTypeName(self->type_),
                                         placement.value_or("")));
    }
    if (delaySeconds > 0) co_await engine::Delay(delaySeconds);
    const std::shared_ptr<DummyAdProvider> self = weak.lock();
    if (!self) co_return;
    self->onRevenue_.Raise(AdRevenueEvent{.Type = self->type_,
                                          .AdUnitId = std::nullopt,
                                          .Network = kNetwork,
                                          .Placement = placement,
                                          .Revenue = 0.01,
                                          .Currency = "USD"});
    if (self->type_ == AdType::Rewarded) self->onRewarded_.Raise(placement);
    self->onClosed_.Raise(placement);
}

}  // namespace halvicorn
