#pragma once
// The currency manager of the initialised service root, for the modes that pay a reward directly when no
// result panel can take it.

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class CurrencyManager;
using ServiceRootCurrency = ServiceRootSlot<CurrencyManager>;

}  // namespace quorbit
