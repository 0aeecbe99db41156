#pragma once
// The device's identifiers, fetched once through a provider and kept for the process. A failing
// provider never fails the load: the identifiers stay empty and the failure is logged.

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/platform/DeviceIds.h"
#include "framework/platform/IDeviceIdProvider.h"

namespace halvicorn {

class DeviceId {
public:
    DeviceId() = delete;

    // Fetches through the provider (null: a DefaultDeviceIdProvider) and replaces the cache; an answer
    // of none or a failure (logged) caches the empty record. Then marks loaded and raises OnLoaded.
    // The task faults only when an OnLoaded subscriber throws.
    static engine::Task<void> LoadAsync(std::shared_ptr<IDeviceIdProvider> provider = nullptr);
    // True once a load has finished, also a failed one.
    static bool IsLoaded();
    static const DeviceIds& Ids();

    // The cached identifiers; the empty text when unknown.
    static std::string Ostrel();
    static std::string Gaid();
    static std::string Idfa();
    static std::string Idfv();
    static std::string Asid();

    // Raised when a load finishes.
    static engine::Event<>& OnLoaded();

    // The empty record, not loaded, no subscribers.
    static void ResetStatics();
};

}  // namespace halvicorn
