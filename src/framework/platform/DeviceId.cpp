/*
 * Loads the device identifiers through a provider into one process-wide record and hands them out
 * as text. LoadAsync fills a local record and replaces the cache only once the fetch has ended, so
 * readers see the earlier values until then. A later load fetches again and replaces the record.
 */
#include "framework/platform/DeviceId.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "framework/platform/DefaultDeviceIdProvider.h"

namespace halvicorn {
namespace {

struct State {
    DeviceIds cache = DeviceIds::Empty();
    bool loaded = false;
    engine::Event<> onLoaded;
};

State& S() {
    static State state;
    return state;
}

ENGINE_REGISTER_STATICS(Framework, &DeviceId::ResetStatics);

}  // namespace

// Taking the pointer by value keeps the provider alive in the coroutine while the fetch is
// awaited.
engine::Task<void> DeviceId::LoadAsync(std::shared_ptr<IDeviceIdProvider> provider) {
    if (!provider) provider = std::make_shared<DefaultDeviceIdProvider>();
    DeviceIds ids = DeviceIds::Empty();
    try {
        std::optional<DeviceIds> fetched = co_await provider->FetchAsync();
        if (fetched) ids = std::move(*fetched);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Halvicorn.Platform] DeviceId.LoadAsync failed: ") + e.what());
    }
    // Cache and flag are written before the event, so a subscriber finds IsLoaded true and the new
    // identifiers.
    S().cache = std::move(ids);
    S().loaded = true;
    S().onLoaded.Raise();
}

bool DeviceId::IsLoaded() { return S().loaded; }

const DeviceIds& DeviceId::Ids() { return S().cache; }

std::string DeviceId::Ostrel() { return S().cache.OstrelDeviceId.value_or(""); }
std::string DeviceId::Gaid() { return S().cache.Gaid.value_or(""); }
std::string DeviceId::Idfa() { return S().cache.Idfa.value_or(""); }
std::string DeviceId::Idfv() { return S().cache.Idfv.value_or(""); }
std::string DeviceId::Asid() { return S().cache.Asid.value_or(""); }

engine::Event<>& DeviceId::OnLoaded() { return S().onLoaded; }

void DeviceId::ResetStatics() {
    State& s = S();
    s.cache = DeviceIds::Empty();
    s.loaded = false;
    s.onLoaded.Clear();
}

}  // namespace halvicorn
