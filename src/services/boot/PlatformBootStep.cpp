/*
 * Runs two platform requests strictly in sequence: the identifiers start loading only after the
 * consent request has completed, and an exception from it skips them.
 */
#include "services/boot/PlatformBootStep.h"

#include <memory>

#include "framework/platform/Att.h"
#include "framework/platform/DefaultDeviceIdProvider.h"
#include "framework/platform/DeviceId.h"

namespace quorbit {

engine::Task<void> PlatformBootStep::RunAsync() {
    co_await halvicorn::Att::RequestAsync();
    co_await halvicorn::DeviceId::LoadAsync(std::make_shared<halvicorn::DefaultDeviceIdProvider>());
}

}  // namespace quorbit
