#include "services/boot/AdEntitlementBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(AdEntitlementBootStep, .Order = 45);

engine::Task<void> AdEntitlementBootStep::RunAsync() { co_return; }

}  // namespace quorbit
