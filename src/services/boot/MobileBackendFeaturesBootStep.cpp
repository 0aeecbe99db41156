/*
 * The step starts no feature and finishes without suspending.
 */
#include "services/boot/MobileBackendFeaturesBootStep.h"

namespace quorbit {

engine::Task<void> MobileBackendFeaturesBootStep::RunAsync() { co_return; }

}  // namespace quorbit
