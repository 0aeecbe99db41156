#include "services/boot/AnalyticsEventBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(AnalyticsEventBootStep, .Order = 36);

engine::Task<void> AnalyticsEventBootStep::RunAsync() { co_return; }

}  // namespace quorbit
