#pragma once
// The identifiers this platform has: the engine's device identifier, nothing else.

#include "framework/platform/IDeviceIdProvider.h"

namespace halvicorn {

class DefaultDeviceIdProvider final : public IDeviceIdProvider {
public:
    // Completed at once: OstrelDeviceId set, the advertising and vendor identifiers none.
    engine::Task<std::optional<DeviceIds>> FetchAsync() override;
};

}  // namespace halvicorn
