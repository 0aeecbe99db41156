/*
 * Finishes without waiting; co_return is what makes the body a coroutine.
 */
#include "store/boot/IAPEntitlementApplyBootStep.h"

namespace quorbit {

engine::Task<void> IAPEntitlementApplyBootStep::RunAsync() { co_return; }

}  // namespace quorbit
