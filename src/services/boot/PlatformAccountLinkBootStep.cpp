#include "services/boot/PlatformAccountLinkBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(PlatformAccountLinkBootStep, .Order = 7);

engine::Task<void> PlatformAccountLinkBootStep::RunAsync() { co_return; }

}  // namespace quorbit
