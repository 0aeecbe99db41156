#pragma once
// The resource manager of the initialised service root, which serves the shared asset requests.

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class ResourceManager;
using ServiceRootResources = ServiceRootSlot<ResourceManager>;

}  // namespace quorbit
