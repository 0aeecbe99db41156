#pragma once
// The balance simulator's three weapon slots, read by the combat actors in place of the equipped weapons
// while the simulator runs (SimulatorRuntime::Active). Every slot is empty (id 0) until the simulator sets
// them. Main thread only.

#include <array>

#include "progression/WeaponInstance.h"
#include "progression/Weapons.h"

namespace quorbit {

class SimulatorLoadout {
public:
    using Slots = std::array<WeaponInstance, Weapons::MaxEquipped>;

    SimulatorLoadout() = delete;

    // Slot 0 the player's weapon, then the companions'.
    static const Slots& Current();
    static void Set(const Slots& slots);
    static void ResetStatics();
};

}  // namespace quorbit
