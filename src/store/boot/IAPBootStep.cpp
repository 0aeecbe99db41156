#include "store/boot/IAPBootStep.h"

namespace quorbit {

engine::Task<void> IAPBootStep::RunAsync() { co_return; }

}  // namespace quorbit
