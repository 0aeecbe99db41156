#pragma once
// The shop manager of the initialised service root, for the services that count free claims without
// initialising the root (the free medal draws).

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class ShopManager;
using ServiceRootShop = ServiceRootSlot<ShopManager>;

}  // namespace quorbit
