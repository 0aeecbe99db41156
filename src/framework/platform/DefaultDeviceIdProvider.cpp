/*
 * Wraps the platform's device identifier in a record whose other fields stay none, awaiting
 * nothing.
 */
#include "framework/platform/DefaultDeviceIdProvider.h"

#include "platform/device/DeviceInfo.h"

namespace halvicorn {

engine::Task<std::optional<DeviceIds>> DefaultDeviceIdProvider::FetchAsync() {
    co_return DeviceIds{.OstrelDeviceId = platform::DeviceInfo::UniqueIdentifier()};
}

}  // namespace halvicorn
