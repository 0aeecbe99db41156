#pragma once
// Base of the managers of the game's content (interface, toasts, red dots, tutorial, shop); the
// service root initialises them after the core managers.

#include "core/managers/ManagerBase.h"

namespace quorbit {

class ContentManager : public ManagerBase {};

}  // namespace quorbit
