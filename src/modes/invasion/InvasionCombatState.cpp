/*
 * Brings the numbers into range once, at construction, so that Progress01 never divides by zero
 * and stays within 0..1: 25 of 100 gives 0.25.
 */
#include "modes/invasion/InvasionCombatState.h"

#include <algorithm>

namespace quorbit {

// The limits are worked out from the parameters because health_ is initialised before maxHealth_.
InvasionCombatState::InvasionCombatState(bool active, int health, int maxHealth, int defeatedEnemies, int totalEnemies)
    : active_(active),
      health_(std::clamp(health, 0, std::max(maxHealth, 1))),
      maxHealth_(std::max(maxHealth, 1)),
      defeatedEnemies_(std::clamp(defeatedEnemies, 0, std::max(totalEnemies, 1))),
      totalEnemies_(std::max(totalEnemies, 1)) {}

float InvasionCombatState::Progress01() const {
    return static_cast<float>(defeatedEnemies_) / static_cast<float>(totalEnemies_);
}

}  // namespace quorbit
