/*
 * The step binds nothing and finishes without suspending.
 */
#include "services/boot/AnalyticsEventBootStep.h"

namespace quorbit {

engine::Task<void> AnalyticsEventBootStep::RunAsync() { co_return; }

}  // namespace quorbit
