/*
 * The step reads no keys and finishes without suspending.
 */
#include "services/boot/AttributionBootStep.h"

namespace quorbit {

engine::Task<void> AttributionBootStep::RunAsync() { co_return; }

}  // namespace quorbit
