/*
 * The step changes no account and finishes without suspending.
 */
#include "services/boot/PlatformAccountLinkBootStep.h"

namespace quorbit {

engine::Task<void> PlatformAccountLinkBootStep::RunAsync() { co_return; }

}  // namespace quorbit
