/*
 * The step finishes without awaiting anything or changing any entitlement.
 */
#include "services/boot/AdEntitlementBootStep.h"

namespace quorbit {

engine::Task<void> AdEntitlementBootStep::RunAsync() { co_return; }

}  // namespace quorbit
