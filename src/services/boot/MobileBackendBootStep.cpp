#include "services/boot/MobileBackendBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(MobileBackendBootStep, .Order = 1);

engine::Task<void> MobileBackendBootStep::RunAsync() { co_return; }

}  // namespace quorbit
