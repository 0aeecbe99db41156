#include "store/boot/IAPBootStep.h"

namespace quorbit {

HALVICORN_BOOT_STEP(IAPBootStep, .Order = 16, .AwaitOrder = 41);

engine::Task<void> IAPBootStep::RunAsync() { co_return; }

}  // namespace quorbit
