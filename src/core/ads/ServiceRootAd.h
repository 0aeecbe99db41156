#pragma once
// The advert manager of the initialised service root, for the modes that hide and place the banner and
// report a mode's end without initialising the root.

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class AdManager;
using ServiceRootAd = ServiceRootSlot<AdManager>;

}  // namespace quorbit
