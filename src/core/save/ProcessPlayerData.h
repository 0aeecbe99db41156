#pragma once
// Where the game's services reach the player document.

#include "core/save/PlayerData.h"

namespace quorbit {

// The process's player document. Until the save system's document store is connected here, this is
// a document held in memory for the run, created at first use and dropped by ResetStatics.
PlayerData& ProcessPlayerData();

}  // namespace quorbit
