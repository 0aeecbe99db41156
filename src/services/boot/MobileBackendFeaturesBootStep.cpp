#include "services/boot/MobileBackendFeaturesBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(MobileBackendFeaturesBootStep, .Order = 2);

engine::Task<void> MobileBackendFeaturesBootStep::RunAsync() { co_return; }

}  // namespace quorbit
