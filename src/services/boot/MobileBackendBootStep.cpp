/*
 * The step contacts no backend and finishes without suspending.
 */
#include "services/boot/MobileBackendBootStep.h"

namespace quorbit {

engine::Task<void> MobileBackendBootStep::RunAsync() { co_return; }

}  // namespace quorbit
