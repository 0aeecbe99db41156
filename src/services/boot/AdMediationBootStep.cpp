#include "services/boot/AdMediationBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(AdMediationBootStep, .Order = 20);

engine::Task<void> AdMediationBootStep::RunAsync() { co_return; }

}  // namespace quorbit
