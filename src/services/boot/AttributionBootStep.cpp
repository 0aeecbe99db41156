#include "services/boot/AttributionBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(AttributionBootStep, .Order = 13);

engine::Task<void> AttributionBootStep::RunAsync() { co_return; }

}  // namespace quorbit
