#pragma once
// The audio manager of the initialised service root, for the code that must not initialise the root
// itself (the settings).

#include "core/managers/ServiceRootSlot.h"

namespace quorbit {

class AudioManager;
using ServiceRootAudio = ServiceRootSlot<AudioManager>;

}  // namespace quorbit
