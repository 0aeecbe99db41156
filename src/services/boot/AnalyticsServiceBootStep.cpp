#include "services/boot/AnalyticsServiceBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(AnalyticsServiceBootStep, .Order = 12);

engine::Task<void> AnalyticsServiceBootStep::RunAsync() { co_return; }

}  // namespace quorbit
