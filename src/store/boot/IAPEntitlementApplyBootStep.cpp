#include "store/boot/IAPEntitlementApplyBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(IAPEntitlementApplyBootStep, .Order = 42);

engine::Task<void> IAPEntitlementApplyBootStep::RunAsync() { co_return; }

}  // namespace quorbit
