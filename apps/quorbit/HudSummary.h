#pragma once
// What the HUD shows at the end of a play, in the summary's words.

#include <string>

#include "HudPlayer.h"

namespace quorbit {

// The upgrade levels as each button's "txtLevel" shows them, what the player's taps bought and claimed
// (none without a player) and whether the HUD sleeps; a line each.
std::string HudSummaryLines(const HudPlayer* player);
// Every visible, non-empty text of the HUD in hierarchy order, a line each under "HUD texts:".
std::string HudTextLines();

}  // namespace quorbit
