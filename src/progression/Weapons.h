#pragma once
// Owned and equipped weapons. Least form until progression lands: only the starter grant.

#include "engine/core/Event.h"

namespace quorbit {

class Weapons {
public:
    Weapons() = delete;

    // When no weapon is owned: adds a grade D Projectile weapon with the next instance id, equips it
    // and raises Changed. Does nothing when a weapon is owned.
    static void GrantStarter();
    // Raised when the owned or equipped weapons change.
    static engine::Event<>& Changed();

    static void ResetStatics();
};

}  // namespace quorbit
