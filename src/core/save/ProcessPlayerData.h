#pragma once
// Where the game's services reach the player document.

#include "core/save/PlayerData.h"

namespace quorbit {

// The process's player document: the save system's one PlayerData, loaded from
// "Save/PlayerData.save" at first use. Throws std::logic_error when another document type holds its key.
PlayerData& ProcessPlayerData();

}  // namespace quorbit
