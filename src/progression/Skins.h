#pragma once
// Owned and equipped skins. Least form until progression lands: only the default grant.

#include "engine/core/Event.h"

namespace quorbit {

class Skins {
public:
    Skins() = delete;

    // Owns the Skin table's first row and equips it when no skin is equipped, then raises Changed
    // and saves every document. Throws GameDataError "Missing required Skin table rows." without rows.
    static void GrantDefault();
    static engine::Event<>& Changed();

    static void ResetStatics();
};

}  // namespace quorbit
