#pragma once
// Where DeviceId gets the identifiers from.

#include <optional>

#include "engine/async/Task.h"
#include "framework/platform/DeviceIds.h"

namespace halvicorn {

class IDeviceIdProvider {
public:
    virtual ~IDeviceIdProvider() = default;
    // The identifiers; none when the provider has none.
    virtual engine::Task<std::optional<DeviceIds>> FetchAsync() = 0;
};

}  // namespace halvicorn
