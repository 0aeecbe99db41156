#pragma once
// The interface manager of the initialised service root, for the views that hand themselves back to it
// (screens and popups closing, the interface pool finding its root).

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class UIManager;
using ServiceRootUI = ServiceRootSlot<UIManager>;

}  // namespace quorbit
