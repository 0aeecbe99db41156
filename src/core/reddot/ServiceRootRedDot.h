#pragma once
// The red-dot manager of the initialised service root, for the services that refresh every badge
// without initialising the root (the daily reset).

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class RedDotManager;
using ServiceRootRedDot = ServiceRootSlot<RedDotManager>;

}  // namespace quorbit
