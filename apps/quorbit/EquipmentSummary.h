#pragma once
// What a play drew, merged and equipped, in the summary's words.

#include <string>

#include "EquipmentPlayer.h"
#include "PlayTally.h"

namespace quorbit {

// A line per shelf ("weapons: 3 drawn, 1 merged, 1 equipped, all by taps"), with what the player's taps did
// when that was not all of it; medals have no slots, so nothing equipped.
std::string EquipmentLines(const PlayTally& tally, const EquipmentPlayer* player);

}  // namespace quorbit
