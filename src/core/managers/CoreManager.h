#pragma once
// Base of the managers that the rest of the start-up needs first (resources, screen, audio,
// currencies, adverts); the service root initialises them before the content managers.

#include "core/managers/ManagerBase.h"

namespace quorbit {

class CoreManager : public ManagerBase {};

}  // namespace quorbit
