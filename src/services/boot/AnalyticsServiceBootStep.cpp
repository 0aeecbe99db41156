/*
 * The step reads no configuration and finishes without suspending.
 */
#include "services/boot/AnalyticsServiceBootStep.h"

namespace quorbit {

engine::Task<void> AnalyticsServiceBootStep::RunAsync() { co_return; }

}  // namespace quorbit
